/*
 * Defines the brush shaders by pairing a fragment program with a blend mode and the properties its
 * materials may set. Four of them share RegionBrush, whose template argument picks the colour
 * source.
 */
#include "game/sketchbook/brush/render/brush_shaders.h"

#include "game/sketchbook/brush/render/brush_programs.h"

namespace tulvi::game::sketchbook {

void BrushShaders::Register() {
  // A plain flag without a lock, so the first call must not run beside another.
  static bool registered = false;
  if (registered) return;
  registered = true;
  using namespace brush_programs;
  using engine::EBlendMode;
  using engine::EDefaultTexture;
  using engine::Shader;
  Shader::Define(REGION_TINT)
      .DeclareTexture("_MainTex")
      .DeclareTexture("_RegionTex")
      .DeclareFloat("_OriginX")
      .DeclareFloat("_OriginY")
      .DeclareTexture("_ClippingMask")
      .AddPass<RegionBrush<ESource::Vertex>>(EBlendMode::Alpha);
  Shader::Define(REGION_RECOVER)
      .DeclareTexture("_MainTex")
      .DeclareTexture("_RegionTex")
      .DeclareFloat("_OriginX")
      .DeclareFloat("_OriginY")
      .DeclareTexture("_RecoverTex")
      .AddPass<RegionBrush<ESource::Recover>>(EBlendMode::Alpha);
  // This source is excluded from the swatch loop in RegionBrush::Bind, so it goes through
  // FragmentV, which falls back to the plain point colour when there is no pattern texture.
  Shader::Define(REGION_PATTERN)
      .DeclareTexture("_MainTex")
      .DeclareTexture("_RegionTex")
      .DeclareFloat("_OriginX")
      .DeclareFloat("_OriginY")
      .DeclareTexture("_TileTex")
      .AddPass<RegionBrush<ESource::Tile>>(EBlendMode::Alpha);
  Shader::Define(STAMP).DeclareTexture("_MainTex", EDefaultTexture::Clear).AddPass<StampBrush>(EBlendMode::Alpha);
  // Uses the same program as the tint, so tip and region shape the erased area just as they shape
  // paint; the blend makes the difference.
  Shader::Define(ERASE)
      .DeclareTexture("_MainTex")
      .DeclareTexture("_RegionTex")
      .DeclareFloat("_OriginX")
      .DeclareFloat("_OriginY")
      .AddPass<RegionBrush<ESource::Vertex>>(EBlendMode::Erase);
}

}  // namespace tulvi::game::sketchbook
