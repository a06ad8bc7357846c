#pragma once
// BackKey: routes the device back key (escape on the desktop) to the UIButton on the same object. Of all
// enabled back keys only the one enabled last acts, by completing its button (no press animation); one
// release of the key completes one button. A back key set to swallow catches the key and presses nothing,
// so that what lies behind (a popup that must be answered, the screen under it) does not get it either.
// While a transition's covering is up (ScreenExtension::IsCovering) the key is ignored.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tulvi::game::common {

class UIButton;

class BackKey : public engine::Component {
 public:
  // The buttons of the enabled back keys, in the order they were enabled.
  static inline std::vector<engine::Ref<UIButton>> BtnBackKeys;

  // Catches the key without completing the button.
  bool swallow = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Ref<UIButton> _uiButton;
  // The frame whose back-key release was acted on, so that a button the release disables does not hand
  // the same release to the next one.
  static inline int64_t _handledFrame = -1;
};

}  // namespace tulvi::game::common
