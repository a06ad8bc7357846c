#pragma once
// SdlBatchDrawer: plays triangles onto an SDL renderer. Axis-aligned, upright quads of one colour become
// texture copies (exact and fast on the software renderer); everything else goes through SDL's geometry
// call. SDL's software triangle filler overflows on textured triangles whose pixel area times the texture
// side passes about 2^28, so larger triangles are split first (and pieces outside the clip dropped).
#include <vector>

#include <SDL.h>

#include "engine/core/math.h"

namespace tulvi::engine {

class SdlBatchDrawer {
 public:
  // Largest pixel area x texture side a triangle may have before it is split: half SDL's limit.
  static constexpr double MAX_AREA_TIMES_SIDE = 134217728.0;  // 2^27

  struct Counts {
    int copies = 0;
    int geometryCalls = 0;
    int triangles = 0;
  };

  explicit SdlBatchDrawer(SDL_Renderer* renderer) : _renderer(renderer) {}

  // Draws indexCount / 3 triangles. Vertices are in SDL pixels (origin top-left) with SDL texture
  // coordinates (0, 0 at the first row of the SDL texture). texture may be null (colours only);
  // textureSize is its size in texels. The renderer's clip rectangle must already be clip.
  void Draw(SDL_Texture* texture, Vector2Int textureSize, const SDL_Vertex* vertices, const int* indices,
            int indexCount, const SDL_Rect& clip, Counts& counts);

 private:
  bool TryCopy(SDL_Texture* texture, Vector2Int textureSize, const SDL_Vertex* v, const int* tri);
  void AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double side,
                   const SDL_Rect& clip, int depth);
  void FlushGeometry(SDL_Texture* texture, Counts& counts);

  SDL_Renderer* _renderer;
  std::vector<SDL_Vertex> _pending;
};

}  // namespace tulvi::engine
