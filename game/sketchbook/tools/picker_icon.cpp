/*
 * Shows or hides a swatch's marker and sparkle, and forwards a tap with the swatch's index to its
 * generator; the tap itself leaves the marker alone, and unset references are skipped.
 */
#include "game/sketchbook/tools/picker_icon.h"

#include "engine/core/game_object.h"
#include "game/sketchbook/tools/icon_generator.h"

namespace tulvi::game::sketchbook {

void PickerIcon::SetSelected(bool selected) {
  _selected = selected;
  if (engine::GameObject* ring = marker.Get()) ring->SetActive(selected);
}

void PickerIcon::SetSparkle(bool on) {
  if (engine::GameObject* s = sparkle.Get()) s->SetActive(on);
}

void PickerIcon::OnPointerClick(engine::PointerEventData& eventData) {
  eventData.Use();
  if (IconGenerator* g = generator.Get()) g->OnChangeToggle(index, true);
}

}  // namespace tulvi::game::sketchbook
