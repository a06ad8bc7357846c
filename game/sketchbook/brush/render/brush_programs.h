#pragma once
// The fragment programs of the brush shaders (brush_shaders.h), four pixels at a time on the engine's
// portable SIMD types.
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
  struct Bound {
    TextureSampler tip, region, colour, mask;
    bool clipped = false, coloured = false, masked = false;
    swatch_raster::SwatchSource swatch;  // for the swatch loop; no tip: it is not used
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    b.tip = in.Sampler(ShaderIds::MainTex());
    // The region is compared texel for texel, never scaled or moved.
    const TextureProperty* region = in.GetTextureProperty(ShaderIds::RegionTex());
    b.region = TextureSampler(region ? region->texture.get() : nullptr, Vector4(1, 1, 0, 0), EDefaultTexture::Clear);
    b.clipped = b.region.hasTexture();
    if constexpr (SOURCE == ESource::Recover) b.colour = in.Sampler(ShaderIds::RecoverTex());
    if constexpr (SOURCE == ESource::Tile) b.colour = in.Sampler(ShaderIds::TileTex());
    b.coloured = b.colour.hasTexture();
    if constexpr (SOURCE == ESource::Vertex) b.mask = in.Sampler(ShaderIds::ClippingMask());
    b.masked = b.mask.hasTexture();
    const TextureProperty* tip = in.GetTextureProperty(ShaderIds::MainTex());
    if (tip && tip->texture && tip->scale == Vector2(1, 1) && tip->offset == Vector2(0, 0) &&
        (SOURCE == ESource::Vertex || (SOURCE == ESource::Recover && b.coloured)) && !b.masked) {
      b.swatch.tip = TipTable::For(tip->texture);
      b.swatch.tipBilinear = tip->texture->filterMode != FilterMode::Point;
      b.swatch.region = b.clipped ? region->texture.get() : nullptr;
      if constexpr (SOURCE == ESource::Recover) b.swatch.reference = in.GetTexture(ShaderIds::RecoverTex());
    }
    return true;
  }
  // Swatches drawn by their own loop where they can (swatch_raster.h); everything else by FragmentV.
  template <EBlendMode B>
  static bool DrawItem(const Bound& b, const engine::DrawItem& item, const DrawBatch& batch) {
    if constexpr (B == EBlendMode::Alpha || B == EBlendMode::Erase)
      return b.swatch.tip && swatch_raster::DrawSwatch<B>(b.swatch, item, batch);
    return false;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    using namespace simd;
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
