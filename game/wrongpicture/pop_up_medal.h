#pragma once
// PopUpMedal: the medal of the category after its last stage, growing in front of a turning light and
// then floating up and down. A scene object that the game shows and hides.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/wrongpicture/popup_light.h"

namespace tulvi::engine {
class GameObject;
}

namespace tulvi::game::wrongpicture {

class PopUpMedal : public engine::Component {
 public:
  static constexpr const char* SequenceRotationID = "PopupMedalSequenceRotationID";
  static constexpr const char* SequenceFloatingID = "PopupMedalSequenceFloatingID";
  static constexpr const char* SOUND = "eff_find_success_02";
  static constexpr float GROW_DURATION = 0.4f;
  // The medal floats to this world y and back, once a second.
  static constexpr float FLOAT_Y = 0.3f;
  static constexpr float FLOAT_PERIOD = 1.0f;
  static constexpr PopupOpening OPENING{GROW_DURATION, FLOAT_Y, FLOAT_PERIOD, SequenceFloatingID,
                                        SequenceRotationID};

  engine::Ref<engine::GameObject> objImgMedal;
  engine::Ref<engine::GameObject> objLight;

  // The medal image shows the sprite at its natural size.
  void SetMedalImage(engine::SpritePtr sprite);
  void ShowPopUp();
  void HidePopUp();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ResetView();
  void StopMotions();

  // Shown before its first frame: the first-frame reset must not undo the opening.
  bool _showing = false;
};

}  // namespace tulvi::game::wrongpicture
