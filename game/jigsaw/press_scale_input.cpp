/*
 * Turns touch events into scale tweens: a press grows the object, a release calls OnReleased,
 * shrinks it and reports OnScaledBack when the tween completes. The handlers are connected from
 * OnEnable to OnDisable, and each new tween first kills the running one.
 */
#include "game/jigsaw/press_scale_input.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/common/game_data.h"
#include "game/input/user_input.h"

namespace tulvi::game::jigsaw {

namespace {
constexpr float DURATION = common::GameData::GameConstants::PressScaleDuration;
}

void PressScaleInput::SetInteractable(bool interactable) {
  if (input::UserInput* touch = input.Get()) touch->SetEnabled(interactable);
  if (interactable) return;
  // A press cut off here never sees its release.
  engine::DOKill(*GetTransform());
  GetTransform()->SetLocalScale({1, 1, 1});
}

void PressScaleInput::OnEnable() {
  input::UserInput* touch = input.Get();
  if (!touch) return;
  _press = touch->onPress.Connect(this, [this](input::UserInput*) {
    engine::DOKill(*GetTransform());
    engine::DOScale(*GetTransform(), PRESSED_SCALE, DURATION);
  });
  _release = touch->onRelease.Connect(this, [this](input::UserInput*) {
    OnReleased();
    engine::DOKill(*GetTransform());
    // The completion finds the button again through a Ref and skips the notification when that
    // gives null.
    engine::Ref<PressScaleInput> self(this);
    engine::DOScale(*GetTransform(), 1.0f, DURATION).OnComplete([self] {
      if (PressScaleInput* button = self.Get()) button->OnScaledBack();
    });
  });
}

void PressScaleInput::OnDisable() {
  _press.Disconnect();
  _release.Disconnect();
}

}  // namespace tulvi::game::jigsaw
