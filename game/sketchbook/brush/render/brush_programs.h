#pragma once
// The fragment programs of the brush shaders (brush_shaders.h), four pixels at a time on the engine's
// portable SIMD types.
#include <optional>

#include "engine/render/shader_program.h"
#include "game/sketchbook/brush/render/shader_ids.h"
#include "game/sketchbook/brush/render/swatch_raster.h"

namespace tulvi::game::sketchbook::brush_programs {

using namespace engine;

enum class ESource { Vertex, Recover, Tile };

// Tip alpha (bilinear "_MainTex" at set 0) x the colour of source (the point colour, the pattern times the
// point colour, or the reference art alone), inside the stroke's region. The canvas
// textures (region, reference art, pattern, mask) are read a texel per canvas unit at set 1.
template <ESource SOURCE>
struct RegionBrush {
  static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0 | VARYING_UV1 | VARYING_UV3;
  // What the general loops read. Made only when a draw reaches them: a swatch drawn by its own loop
  // (nearly every draw) needs none of it.
  struct Samplers {
    TextureSampler tip, region, colour, mask;
    bool clipped = false, coloured = false, masked = false;
  };
  struct Bound {
    const ShaderInput* input = nullptr;  // lives for the whole batch
    swatch_raster::SwatchSource swatch;  // for the swatch loop; no tip: it is not used
    mutable std::optional<Samplers> general;
  };
  static void BindGeneral(const Bound& b) {
    if (b.general) return;
    const ShaderInput& in = *b.input;
    Samplers& s = b.general.emplace();
    s.tip = in.Sampler(ShaderIds::MainTex());
    // The region is compared texel for texel, never scaled or moved.
    s.region = TextureSampler(in.GetTexture(ShaderIds::RegionTex()), Vector4(1, 1, 0, 0), EDefaultTexture::Clear);
    s.clipped = s.region.hasTexture();
    if constexpr (SOURCE == ESource::Recover) s.colour = in.Sampler(ShaderIds::RecoverTex());
    if constexpr (SOURCE == ESource::Tile) s.colour = in.Sampler(ShaderIds::TileTex());
    s.coloured = s.colour.hasTexture();
    if constexpr (SOURCE == ESource::Vertex) s.mask = in.Sampler(ShaderIds::ClippingMask());
    s.masked = s.mask.hasTexture();
  }
  static bool Bind(const ShaderInput& in, Bound& b) {
    b.input = &in;
    const TextureProperty* tip = in.GetTextureProperty(ShaderIds::MainTex());
    const Texture* region = in.GetTexture(ShaderIds::RegionTex());
    const Texture* reference = SOURCE == ESource::Recover ? in.GetTexture(ShaderIds::RecoverTex()) : nullptr;
    const Texture* mask = SOURCE == ESource::Vertex ? in.GetTexture(ShaderIds::ClippingMask()) : nullptr;
    const bool masked = mask && mask->HasPixels();
    if (tip && tip->texture && tip->texture->filterMode != FilterMode::Point && tip->scale == Vector2(1, 1) &&
        tip->offset == Vector2(0, 0) &&
        (SOURCE == ESource::Vertex || (SOURCE == ESource::Recover && reference && reference->HasPixels())) &&
        !masked) {
      b.swatch.tip = TipTable::For(tip->texture);
      b.swatch.region = region && region->HasPixels() ? region : nullptr;
      if (b.swatch.region) b.swatch.regionTiles = RegionTiles::For(in.GetTextureProperty(ShaderIds::RegionTex())->texture);
      b.swatch.reference = reference;
    }
    if (!b.swatch.tip) BindGeneral(b);
    return true;
  }
  // Swatches drawn by their own loop where they can (swatch_raster.h); everything else by FragmentV.
  template <EBlendMode B>
  static bool DrawItem(const Bound& b, const engine::DrawItem& item, const DrawBatch& batch) {
    if constexpr (B == EBlendMode::Alpha || B == EBlendMode::Erase) {
      if (b.swatch.tip && swatch_raster::DrawSwatch<B>(b.swatch, item, batch)) return true;
    }
    BindGeneral(b);
    return false;
  }
  static simd::MaskV FragmentV(const Bound& bound, const VaryingsV& v, simd::ColorV& out) {
    using namespace simd;
    const Samplers& b = *bound.general;
    MaskV keep = AllTrue();
    if (b.clipped) {
      keep = b.region.Point32(v.uv[1].x, v.uv[1].y) == b.region.Point32(v.uv[3].x, v.uv[3].y);
      if (!Any(keep)) return keep;
    }
    if constexpr (SOURCE == ESource::Vertex) {
      out = v.color;
    } else if constexpr (SOURCE == ESource::Tile) {
      out = b.coloured ? v.color * b.colour.Point(v.uv[1].x, v.uv[1].y) : v.color;
    } else {
      // The reference colours alone: the rainbow swatch that selects this mode sets a clear tool colour.
      out = b.colour.Point(v.uv[1].x, v.uv[1].y);
    }
    out.a = out.a * b.tip.SampleAlpha(v.uv[0].x, v.uv[0].y);
    if (b.masked) out.a = out.a * UnpackAlpha(b.mask.Point32(v.uv[1].x, v.uv[1].y));
    return keep & (out.a > 0.0f);
  }
};

// The sticker picture x the point colour.
struct StampBrush {
  static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0;
  struct Bound {
    TextureSampler main;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    b.main = in.Sampler(ShaderIds::MainTex());
    return true;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    out = b.main.Sample(v.uv[0].x, v.uv[0].y) * v.color;
    return out.a > 0.0f;
  }
};

}  // namespace tulvi::game::sketchbook::brush_programs
