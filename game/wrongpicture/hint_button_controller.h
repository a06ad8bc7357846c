#pragma once
// HintButtonController: the hint button of the single-play header. It keeps the hints left (stored under
// "wrong_pic_game_hint_count"), shows their number or "AD" when none is left, and offers the button's
// shake, pulse and pressable switch to the game controller.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class GameObject;
class Text;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::wrongpicture {

class HintButtonController : public engine::Component {
 public:
  static constexpr const char* NO_HINT_TEXT = "AD";
  static constexpr float SHAKE_SIZE = 0.04f;
  static constexpr float SHAKE_TIME = 0.1f;
  static constexpr float PULSE_SIZE = 1.2f;
  static constexpr float PULSE_TIME = 0.1f;

  engine::Ref<engine::Text> txtHintCount;
  engine::Ref<common::UIButton> uiButton;
  // Where hint markers start.
  engine::Ref<engine::GameObject> objGizmo;

  // Reads the stored count again (the label changes only with the next reduction).
  void Reset();
  // Uses one hint (none below 0) and stores the count; the label shows it, or "AD" at 0.
  void ReductionHintCount();
  int GetCurrentHintCount() const { return _currentHintCount; }
  void AnimationShaking();
  void AnimationScalingUp();
  // The button's pressable flag.
  void ButtonEnable(bool enable);
  bool IsButtonEnabled() const;
  engine::Vector2 GetButtonPosition() const;
  engine::GameObject* GetHintGizmo() const;

  // "{0}" of the count, or "AD" when it is 0 or less.
  static std::string CountText(int count);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowCount();

  int _currentHintCount = 0;
};

}  // namespace tulvi::game::wrongpicture
