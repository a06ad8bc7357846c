#pragma once
// DrawListRasterizer: plays draw lists into render textures on the CPU rasterizer; the one way the CPU
// draws what renderers submit (cameras with a target texture, and the software screen). Positions go
// through a world -> pixel map; each batch becomes a mesh in pixel space drawn with the unlit texture (or
// colour) shader and the batch's blend mode, its clip rectangle a viewport with a matching projection.
#include <map>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace tulvi::engine {

class DrawListRasterizer {
 public:
  DrawListRasterizer();

  // Draws list into target. Batches whose texture has no texels are skipped (logged once per texture
  // version, as the screen's SDL path does). Pixels outside view (target pixels, origin bottom-left) and
  // outside each batch's clip are left alone. With snapCopies (the screen), upright one-colour quads that
  // show whole texels get whole-pixel edges, as the SDL path's texture copies do: pieces meeting at a
  // fraction of a pixel still meet, and a one-texel-per-pixel quad copies its texels.
  void Play(RenderTexture& target, const DrawList& list, const Camera::PixelMap& map, const Rect& view,
            bool snapCopies);

  struct Stats {
    int batches = 0;
    int triangles = 0;
    int copies = 0;  // upright whole-texel quads given whole-pixel edges (snapCopies)
  };
  const Stats& LastPlay() const { return _stats; }

 private:
  void SnapCopies(const DrawList& list, const DrawList::Batch& b);
  bool Showable(const std::shared_ptr<const Texture>& texture);

  Mesh _mesh;
  Material _textured;
  Material _colored;
  MaterialPropertyBlock _block;
  std::vector<Vector3> _positions;
  std::vector<Color> _colors;
  std::vector<Vector2> _uvs;
  Stats _stats;
  std::map<std::weak_ptr<const Texture>, uint64_t, std::owner_less<>> _warned;  // texture -> version
};

}  // namespace tulvi::engine
