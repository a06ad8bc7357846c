#pragma once
// PopUpNext: the popup after a single-play stage. The child's character cheers in front of a turning
// light while its popup frames change every 0.5 s, and the next button slides up from below the screen;
// its press raises onClickNextButton. A scene object that the game shows and hides.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class GameObject;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

class PopUpNext : public engine::Component {
 public:
  static constexpr const char* SequenceRotationID = "PopupNextSequenceRotationID";
  static constexpr const char* SOUND = "eff_find_success_01";
  static constexpr float FRAME_WAIT = 0.5f;
  static constexpr float GROW_DURATION = 0.3f;
  static constexpr float PULSE_SCALE = 1.05f;
  static constexpr float PULSE_PERIOD = 1.0f;
  static constexpr float BUTTON_HIDDEN_Y = -560;
  static constexpr float BUTTON_SHOWN_Y = -195;
  static constexpr float BUTTON_DURATION = 0.5f;

  engine::Event<> onClickNextButton;
  engine::Ref<engine::GameObject> objCharacter;
  engine::Ref<engine::GameObject> objLight;
  engine::Ref<engine::GameObject> objButton;

  // Shows the popup and plays its entrance.
  void Show();
  // Stops everything, resets and hides the popup.
  void Hide();

  int FrameIndex() const { return _frameIndex; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ResetView();
  void ShowFrame(int index);
  void StopMotions();
  engine::Task CFrameLoop();

  engine::Ref<engine::Image> _imgCharacter;
  std::vector<engine::SpritePtr> _arrPopup;
  int _frameIndex = 0;
  engine::CoroutineHandle _cFrameLoop;
};

}  // namespace tulvi::game::wrongpicture
