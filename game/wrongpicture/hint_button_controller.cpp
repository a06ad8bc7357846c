/*
 * Keeps a working copy of the stored hint count and writes it back with each use, while the other
 * methods pass requests on to the button and the shared animation helper. Awake loads the count
 * and Start shows it.
 */
#include "game/wrongpicture/hint_button_controller.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"

namespace tulvi::game::wrongpicture {

using common::GameData;

std::string HintButtonController::CountText(int count) {
  // A count of 1 gives "1"; 0 and negative counts give the no-hint text.
  return count <= 0 ? std::string(NO_HINT_TEXT) : fmt::format("{0}", count);
}

void HintButtonController::Awake() {
  _currentHintCount = GameData::GetWrongPicHintCount();
}

void HintButtonController::Start() {
  ShowCount();
}

void HintButtonController::ShowCount() {
  if (engine::Text* label = txtHintCount.Get()) label->SetText(CountText(_currentHintCount));
}

void HintButtonController::Reset() {
  // Only the number is loaded here; ShowCount is not called, so the label keeps its old text for
  // now.
  _currentHintCount = GameData::GetWrongPicHintCount();
}

void HintButtonController::ReductionHintCount() {
  // Going from 1 to 0 switches the label to "AD"; at 0 a further call stays at 0 and stores 0
  // again.
  _currentHintCount = _currentHintCount <= 0 ? 0 : _currentHintCount - 1;
  ShowCount();
  GameData::SetWrongPicHintCount(_currentHintCount);
}

void HintButtonController::AnimationShaking() {
  common::Util::Instance()->AnimationShaking(GetGameObject(), SHAKE_SIZE, SHAKE_TIME);
}

void HintButtonController::AnimationScalingUp() {
  common::Util::Instance()->AnimationScaling(GetGameObject(), PULSE_SIZE, PULSE_TIME);
}

void HintButtonController::ButtonEnable(bool enable) {
  if (common::UIButton* button = uiButton.Get()) button->interactable = enable;
}

bool HintButtonController::IsButtonEnabled() const {
  const common::UIButton* button = uiButton.Get();
  // A missing button counts as disabled.
  return button && button->interactable;
}

engine::Vector2 HintButtonController::GetButtonPosition() const {
  const engine::Vector3 p = GetTransform()->Position();
  return {p.x, p.y};
}

engine::GameObject* HintButtonController::GetHintGizmo() const {
  return objGizmo.Get();
}

}  // namespace tulvi::game::wrongpicture
