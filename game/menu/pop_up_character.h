#pragma once
// PopUpCharacter: the character-choice panel of the main screen: the four faces as toggles. Choosing a new
// character says its name, stores it, closes the panel and tells the screen; the close button just closes
// it. While the panel scales in or out it ignores further opening and closing.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class Image;
class Toggle;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::menu {

class PopUpCharacter : public engine::Component {
 public:
  static constexpr float OPEN_OVERSHOOT = 1.05f;
  static constexpr float OPEN_DURATION = 0.3f;
  static constexpr float SETTLE_DURATION = 0.2f;
  static constexpr float HIDE_DELAY = 0.5f;
  static constexpr float HIDE_DURATION = 0.3f;
  static constexpr const char* APPEAR_SOUND = "eff_object_appear_02";
  static constexpr const char* DISAPPEAR_SOUND = "eff_object_disappear_02";

  engine::Event<> onCloseComplete;
  engine::Event<> onChangeCharacter;
  engine::Ref<engine::Transform> objPopUpRoot;
  engine::Ref<common::UIButton> btnClose;
  std::vector<engine::Ref<engine::Image>> imgCharacterFace;
  // One per character, in character order.
  std::vector<engine::Ref<engine::Toggle>> toggles;
  // The spoken names, by character.
  std::array<const char*, 4> characterSound = {"narr_name_moxi", "narr_name_zeda", "narr_name_vilo",
                                               "narr_name_tobtob"};

  void ShowPopUp();
  void HidePopUp();
  // The toggles' interactable state.
  void ButtonEnabled(bool enabled);
  void ClickCharacterButton(bool isOn, int index);
  bool IsAnimating() const { return _isAnimating; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool _isAnimating = false;
  float _smallScale = 0.2f;
  uint64_t _closeListener = 0;
  std::vector<uint64_t> _toggleListeners;
  engine::Sequence _animation;
};

}  // namespace tulvi::game::menu
