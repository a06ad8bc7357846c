#pragma once
// The pickers' content, data assets of the resource folder: "Data/Sketch/Palette" (the colours, the
// first the rainbow swatch with alpha 0, and its picture), "Data/Sketch/Patterns" (swatch pictures and
// their tiles), "Data/Sketch/Stamps" (swatch pictures and the stickers).
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/record.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tulvi::game::sketchbook {

struct SketchPalette : engine::DataAsset {
  static constexpr const char* PATH = "Data/Sketch/Palette";
  std::vector<engine::Color32> arrColors;
  engine::SpritePtr sprIcon;
  TULVI_FIELDS(arrColors, sprIcon)
};

struct SketchPatterns : engine::DataAsset {
  static constexpr const char* PATH = "Data/Sketch/Patterns";
  std::vector<engine::SpritePtr> arrTextures;
  std::vector<engine::Texture2DPtr> arrPatternTextures;
  TULVI_FIELDS(arrTextures, arrPatternTextures)
};

struct SketchStamps : engine::DataAsset {
  static constexpr const char* PATH = "Data/Sketch/Stamps";
  std::vector<engine::SpritePtr> arrIconTextures;
  std::vector<engine::Texture2DPtr> arrStampTextures;
  TULVI_FIELDS(arrIconTextures, arrStampTextures)
};

}  // namespace tulvi::game::sketchbook
