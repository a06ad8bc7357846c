/*
 * Feeds the picker from two parallel lists: the sprite at an index is what the swatch and the tool
 * button show, and the texture at that index is what goes into the tool settings.
 */
#include "game/sketchbook/tools/texture_icon_generator.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/tools/picker_icon.h"
#include "game/sketchbook/tools/picker_manager.h"

namespace tulvi::game::sketchbook {

// The shorter list sets the count, so an index below it is valid in both: 6 sprites and 4 textures
// give 4 items.
int TextureIconGenerator::ItemCount() const {
  return static_cast<int>(std::min(arrTextures.size(), arrPatternTextures.size()));
}

engine::Texture2DPtr TextureIconGenerator::TextureNamed(const std::string& name) const {
  for (const engine::Texture2DPtr& t : arrPatternTextures) {
    if (t && t->name == name) return t;
  }
  return nullptr;
}

void TextureIconGenerator::Decorate(PickerIcon& icon, int index) {
  if (engine::Image* image = icon.image.Get()) image->SetSprite(arrTextures[index]);
}

void TextureIconGenerator::Apply(int index) {
  if (LineConfig* config = lineConfig.Get()) config->texture = arrPatternTextures[index];
}

void TextureIconGenerator::Report(int brushIndex, int index) {
  if (PickerManager* manager = pickerManager.Get()) manager->ReportTexture(arrTextures[index], brushIndex);
}

}  // namespace tulvi::game::sketchbook
