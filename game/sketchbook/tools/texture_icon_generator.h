#pragma once
// TextureIconGenerator: the picker of a textured tool, the pattern roller's tiles or the stamp's
// stickers; swatch i shows arrTextures[i] and puts arrPatternTextures[i] into the tool settings.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/sketchbook/tools/icon_generator.h"

namespace tulvi::game::sketchbook {

class TextureIconGenerator : public IconGenerator {
 public:
  std::vector<engine::SpritePtr> arrTextures;
  std::vector<engine::Texture2DPtr> arrPatternTextures;

  // The texture of that name among arrPatternTextures, or null (restoring a kept drawing's stickers).
  engine::Texture2DPtr TextureNamed(const std::string& name) const;

 protected:
  int ItemCount() const override;
  void Decorate(PickerIcon& icon, int index) override;
  void Apply(int index) override;
  void Report(int brushIndex, int index) override;
};

}  // namespace tulvi::game::sketchbook
