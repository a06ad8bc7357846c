#pragma once
// PopupHint: announces a hint earned by watching a video. The hint picture grows in front of a turning
// light and bobs; HidePopUp waits 2 s, lets it swell and shrink away, then runs its callback. A scene
// object that the game shows and hides.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "game/wrongpicture/popup_light.h"

namespace tulvi::engine {
class GameObject;
}

namespace tulvi::game::wrongpicture {

class PopupHint : public engine::Component {
 public:
  static constexpr const char* SequenceRotationID = "PopupHintSequenceRotationID";
  static constexpr const char* SequenceFloatingID = "PopupHintSequenceFloatingID";
  static constexpr const char* SOUND = "eff_get_find_item";
  static constexpr float GROW_DURATION = 0.4f;
  static constexpr float FLOAT_Y = 0.5f;
  static constexpr float FLOAT_PERIOD = 0.5f;
  static constexpr PopupOpening OPENING{GROW_DURATION, FLOAT_Y, FLOAT_PERIOD, SequenceFloatingID,
                                        SequenceRotationID};
  static constexpr float HIDE_WAIT = 2.0f;
  static constexpr float SWELL_SCALE = 1.1f;
  static constexpr float SWELL_DURATION = 0.2f;
  static constexpr float SHRINK_DURATION = 0.4f;

  engine::Ref<engine::GameObject> objLight;
  engine::Ref<engine::GameObject> objHint;

  void ShowPopUp();
  // After 2 s the picture swells, then it and the light shrink to nothing (0.4 s); then onComplete
  // runs and the popup is reset and hidden.
  void HidePopUp(engine::Action onComplete);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ResetView();
  void StopMotions();

  // Shown before its first frame: the first-frame reset must not undo the opening.
  bool _showing = false;

  engine::Sequence _hide;
};

}  // namespace tulvi::game::wrongpicture
