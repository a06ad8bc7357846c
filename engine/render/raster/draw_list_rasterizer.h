#pragma once
// DrawListRasterizer: plays draw lists into render textures on the CPU rasterizer; the one way the CPU
// draws what renderers submit (cameras with a target texture, and the software screen). Positions go
// through a world -> pixel map; each batch becomes a mesh in pixel space drawn with the unlit texture (or
// colour) shader and the batch's blend mode, its clip rectangle a viewport with a matching projection.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/raster/cover_buffer.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh.h"
#include "engine/render/raster/opaque_texels.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/render_texture.h"

namespace tulvi::engine {

class DrawListRasterizer {
 public:
  DrawListRasterizer();

  // Draws list into target. Batches whose texture has no texels are skipped (logged once per texture
  // version, as the screen's SDL path does). Pixels outside view (target pixels, origin bottom-left) and
  // outside each batch's clip are left alone. With snapCopies (the screen), upright one-colour quads that
  // show whole texels get whole-pixel edges, as the SDL path's texture copies do: pieces meeting at a
  // fraction of a pixel still meet, and a one-texel-per-pixel quad copies its texels. Pixels that a later
  // batch paints opaque are drawn by that batch alone (see SetOcclusion). With clear, view (its edges
  // rounded to whole pixels) is filled with it first, except where a batch paints over it opaque.
  // above: what a list drawn after this one paints opaque (its player's Cover() after Prepare); nothing of
  // this list is drawn there.
  void Play(RenderTexture& target, const DrawList& list, const Camera::PixelMap& map, const Rect& view,
            bool snapCopies, std::optional<Color32> clear = std::nullopt, const CoverBuffer* above = nullptr);
  // Play in two steps, so that another list can be drawn under this one knowing its Cover(): Prepare
  // maps the vertices and finds what the batches paint opaque; Draw draws them (list must be unchanged).
  void Prepare(RenderTexture& target, const DrawList& list, const Camera::PixelMap& map, const Rect& view,
               bool snapCopies, const CoverBuffer* above = nullptr);
  void Draw(RenderTexture& target, const DrawList& list, const Rect& view, std::optional<Color32> clear);
  const CoverBuffer& Cover() const { return _cover; }

  struct Stats {
    int batches = 0;
    int triangles = 0;
    int copies = 0;     // upright whole-texel quads given whole-pixel edges (snapCopies)
    int occluders = 0;  // batches with pixels that hide what earlier batches draw there
  };
  const Stats& LastPlay() const { return _stats; }

  // Whether batches leave alone the pixels an opaque batch drawn after them paints over (on by default;
  // the pixels are the same either way). Tests compare the two.
  static void SetOcclusion(bool enabled);
  static bool Occlusion();
  // The least part of the target (0..1) an opaque quad or triangle must span, by its bounding box, to hide
  // what lies under it: a quarter by default (a backdrop, a full-screen panel), since the bookkeeping for
  // many small ones costs more than the pixels they hide. 0: any.
  static void SetOccluderShare(float share);

 private:
  struct Opacity {
    uint64_t stamp = 0;  // Texture::texelStamp of the texels described
    std::unique_ptr<OpaqueTexels> opaque;
  };

  void SnapCopies(const DrawList& list, const DrawList::Batch& b, size_t first);
  bool Showable(const std::shared_ptr<const Texture>& texture);
  // Marks the pixels of batch b (vertices from first) that it paints opaque as covered by number.
  void AddFootprint(const DrawList& list, const DrawList::Batch& b, size_t first, uint16_t number,
                    const PixelRect& scissor);
  const OpaqueTexels* OpaqueTexelsOf(const std::shared_ptr<const Texture>& texture);
  void Clear(RenderTexture& target, const Rect& view, Color32 color, bool occlude) const;

  Mesh _mesh;
  Material _textured;
  Material _colored;
  MaterialPropertyBlock _block;
  std::vector<Vector3> _positions;  // every batch's vertices in target pixels, batch after batch
  std::vector<Color> _colors;
  std::vector<Vector2> _uvs;
  std::vector<size_t> _firsts;  // each batch's first vertex there; SIZE_MAX: not drawn
  CoverBuffer _cover;
  bool _occlude = false;  // the cover is in use for the list prepared
  Stats _stats;
  std::map<std::weak_ptr<const Texture>, uint64_t, std::owner_less<>> _warned;  // texture -> version
  std::map<std::weak_ptr<const Texture>, Opacity, std::owner_less<>> _opacity;
};

}  // namespace tulvi::engine
