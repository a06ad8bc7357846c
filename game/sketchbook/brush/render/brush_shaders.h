#pragma once
// The brush shaders, registered under the names the brush assets use:
//   "Brush/RegionTint"     tip alpha x point colour; optional "_ClippingMask" over the canvas
//   "Brush/RegionRecover"  tip alpha, colours of the page's reference artwork ("_RecoverTex")
//   "Brush/RegionPattern"  tip alpha, colours of a pattern ("_TileTex") tiled over the canvas
//   "Brush/Stamp"          the sticker picture ("_MainTex") x point colour
//   "Brush/Erase"          tip alpha erases to transparent (the Erase blend)
// All but the stamp paint only where "_RegionTex" at the fragment's canvas UV (set 1) equals it at the
// stroke origin (set 3), when a region texture is bound. Canvas textures are read one texel per canvas
// unit (point sampling).
namespace tulvi::game::sketchbook {

class BrushShaders {
 public:
  static constexpr const char* REGION_TINT = "Brush/RegionTint";
  static constexpr const char* REGION_RECOVER = "Brush/RegionRecover";
  static constexpr const char* REGION_PATTERN = "Brush/RegionPattern";
  static constexpr const char* STAMP = "Brush/Stamp";
  static constexpr const char* ERASE = "Brush/Erase";

  // Defines the five shaders, once per process. Call before drawing (the brush loader does).
  static void Register();
};

}  // namespace tulvi::game::sketchbook
