#pragma once
// WrongTutorialController: the first-time tutorial overlay of single play. A veil darkens the screen but
// for a hole over the target; at step 0 a bobbing arrow points at the first difference, at step 1 a
// tapping hand points at the hint button. The game controller drives the steps.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class GameObject;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::guide {
class HandGuideClick;
}

namespace tulvi::game::wrongpicture {

class WrongTutorialController : public engine::Component {
 public:
  static constexpr float VEIL_ALPHA = 0.7f;
  static constexpr float VEIL_DELAY = 0.5f;
  static constexpr float VEIL_FADE_IN = 0.5f;
  static constexpr float FADE_OUT = 0.3f;
  static constexpr float ARROW_HEIGHT = 1.0f;
  static constexpr float ARROW_FADE_IN = 0.2f;
  static constexpr float ARROW_BOB = 0.1f;
  static constexpr float ARROW_BOB_PERIOD = 0.4f;
  static constexpr const char* ARROW_SOUND = "eff_object_guide_03";
  static constexpr float ARROW_SOUND_DELAY = 0.7f;

  engine::Ref<engine::SpriteRenderer> sprMaskBackground;
  // The see-through hole of the veil; placed on the target.
  engine::Ref<engine::GameObject> objMasking;
  engine::Ref<engine::SpriteRenderer> sprRenderArrow;
  engine::Ref<guide::HandGuideClick> handGuideClick;

  // World point to show and the step (0: the first difference, 1: the hint button); the game also sets
  // them directly.
  engine::Vector2 _target{0, 0};
  int _step = 0;

  // Puts the hole on the target, fades the veil in (after 0.5 s at step 0), starts the arrow (step 0)
  // or the hand (other steps), then runs onComplete.
  void Show(engine::Action onComplete);
  // Stops the arrow's sound and motion or the hand, fades out, then runs onComplete.
  void Hide(engine::Action onComplete);
  void SetTarget(float x, float y) { _target = {x, y}; }
  void SetStep(int step) { _step = step; }
  int GetStep() const { return _step; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartArrow();
  void KillMotions();

  engine::Sequence _veil;
  engine::Sequence _arrow;
};

}  // namespace tulvi::game::wrongpicture
