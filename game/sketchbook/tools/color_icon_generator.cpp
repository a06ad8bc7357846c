/*
 * Turns a table of byte colours into swatches, and a chosen swatch into the float colour used for
 * painting. The base class drives it, calling Decorate while building and Apply, then Report, on a
 * choice; both go through ColorOf, so settings and tool buttons get the same value.
 */
#include "game/sketchbook/tools/color_icon_generator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/tools/picker_icon.h"
#include "game/sketchbook/tools/picker_manager.h"

namespace tulvi::game::sketchbook {

void ColorIconGenerator::Start() {
  if (!swatchTemplate) engine::Log::Error("ERROR : Color Picker is NULL \n{0}", GetGameObject()->Name());
  if (arrColors.size() % 2 != 0)
    engine::Log::Error("{0} , Color Array Check, have to add one more", GetGameObject()->Name());
  IconGenerator::Start();
}

void ColorIconGenerator::Decorate(PickerIcon& icon, int index) {
  engine::Image* image = icon.image.Get();
  if (!image) return;
  // Without sprIcon, swatch 0 is an ordinary colour.
  const bool rainbow = index == 0 && sprIcon;
  if (rainbow) image->SetSprite(sprIcon);
  engine::Color32 c = arrColors[index];
  // White leaves the rainbow sprite untinted. Other swatches are drawn opaque, although ColorOf
  // passes on the table's alpha.
  image->SetColor(rainbow ? engine::Color::White()
                          : engine::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
  icon.SetSparkle(_twinkle);
}

void ColorIconGenerator::SetTwinKleColor(bool use) {
  // Kept because Decorate reads it for swatches built later.
  _twinkle = use;
  for (int i = 0; i < Count(); ++i) {
    if (PickerIcon* icon = Icon(i)) icon->SetSparkle(use);
  }
}

engine::Color ColorIconGenerator::ColorOf(int index) const {
  // The index must lie within arrColors; ShowOnTool and Choose check it beforehand.
  const engine::Color32 c = arrColors[index];
  if (index == 0 && sprIcon) return {0, 0, 0, 0};
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void ColorIconGenerator::Apply(int index) {
  if (LineConfig* config = lineConfig.Get()) config->color.SetColor(ColorOf(index));
}

void ColorIconGenerator::Report(int brushIndex, int index) {
  if (PickerManager* manager = pickerManager.Get()) manager->ReportColor(ColorOf(index), brushIndex);
}

}  // namespace tulvi::game::sketchbook
