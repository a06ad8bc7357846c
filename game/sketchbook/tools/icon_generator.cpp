/*
 * Builds the swatches once and sends each selection through Choose, silently for a tool change and
 * with a sound for a tap. Choose marks the swatch, then lets the subclass write the settings and
 * report the look, and has the manager store the index. Taps count for the tool last given to
 * SetPickerItem.
 */
#include "game/sketchbook/tools/icon_generator.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/common/audio_manager.h"
#include "game/sketchbook/tools/picker_icon.h"
#include "game/sketchbook/tools/picker_manager.h"

namespace tulvi::game::sketchbook {

void IconGenerator::Start() {
  MakePickers();
}

void IconGenerator::MakePickers() {
  engine::RectTransform* parent = content.Get();
  // Start and SetPickerItem both come here, and the first call that finds a parent and a template
  // builds.
  if (!_arrIcons.empty() || !parent || !swatchTemplate) return;
  const int count = ItemCount();
  // With the default sizes, 8 swatches give 84 * (4 + 1) = 420; swatch 0 then sits at 210 - 42 =
  // 168 and swatch 7 at 210 - 336 = -126.
  const float height = swatchHeight * static_cast<float>(count / 2 + 1);
  parent->SetSizeDelta({contentWidth, height});
  for (int i = 0; i < count; ++i) {
    PickerIcon* icon = swatchTemplate(parent, i);
    if (!icon) continue;
    icon->GetGameObject()->SetName(fmt::format("icon{0}", i));
    icon->index = i;
    icon->generator = this;
    if (auto* rect = icon->GetComponent<engine::RectTransform>()) {
      rect->SetAnchorMin({0.5f, 0.5f});
      rect->SetAnchorMax({0.5f, 0.5f});
      rect->SetAnchoredPosition({colorX[i % 2], height / 2 + colorYPadding * static_cast<float>(i + 1)});
    }
    Decorate(*icon, i);
    // Shows a choice made before the swatches existed; -1 marks none.
    icon->SetSelected(i == _selected);
    _arrIcons.push_back(icon);
  }
  if (engine::ScrollRect* scroll = scrollView.Get()) scroll->SetVerticalNormalizedPosition(1);
}

PickerIcon* IconGenerator::Icon(int index) const {
  return index >= 0 && index < static_cast<int>(_arrIcons.size()) ? _arrIcons[index].Get() : nullptr;
}

void IconGenerator::SetPickerItem(int brushIndex, int index) {
  _currentBrushIndex = brushIndex;
  MakePickers();
  Choose(index, false);
}

void IconGenerator::ShowOnTool(int brushIndex, int index) {
  if (index >= 0 && index < ItemCount()) Report(brushIndex, index);
}

void IconGenerator::OnChangeToggle(int index, bool isOn) {
  // Letting go needs no work, since Choose unmarks the other swatches.
  if (isOn) Choose(index, true);
}

void IconGenerator::Choose(int index, bool withSound) {
  if (index < 0 || index >= ItemCount()) return;
  _selected = index;
  for (int i = 0; i < static_cast<int>(_arrIcons.size()); ++i) {
    if (PickerIcon* icon = _arrIcons[i].Get()) icon->SetSelected(i == index);
  }
  Apply(index);
  Report(_currentBrushIndex, index);
  if (PickerManager* manager = pickerManager.Get()) manager->SetBrushColorIndex(_currentBrushIndex, index);
  if (withSound) common::AudioManager::Instance()->PlayEffect(SELECT_SOUND);
}

}  // namespace tulvi::game::sketchbook
