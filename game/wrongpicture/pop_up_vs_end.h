#pragma once
// PopUpVsEnd: the end of a versus stage. The winner stands on the left and the loser on the right, first
// idling, then cheering and sulking with their voices; 5 s after Show the button appears: "next" after a
// win (onNextStage), "restart" after a loss (onRestart). A scene object that the game shows and hides.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class GameObject;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

class PopUpVsEnd : public engine::Component {
 public:
  static constexpr std::array<const char*, 4> _audioCharacterWin = {
      "eff_find_vs_moxi_win", "eff_find_vs_zeda_win", "eff_find_vs_vilo_win", "eff_find_vs_tobtob_win"};
  static constexpr std::array<const char*, 4> _audioCharacterLose = {
      "eff_find_vs_moxi_lose", "eff_find_vs_zeda_lose", "eff_find_vs_vilo_lose", "eff_find_vs_tobtob_lose"};
  static constexpr float FRAME_WAIT = 0.5f;
  static constexpr float ENTRY_HOLD = 2.0f;
  static constexpr float CHEER_HOLD = 2.0f;
  static constexpr float POP_SCALE = 1.2f;
  static constexpr float POP_DURATION = 0.2f;
  static constexpr float SETTLE_DURATION = 0.3f;
  static constexpr float HIDE_SCALE = 1.1f;

  engine::Event<> onNextStage;
  engine::Event<> onRestart;
  float imageScale = 0.8f;
  engine::Ref<engine::GameObject> objRoot;
  engine::Ref<engine::GameObject> objLeftCharacter;
  engine::Ref<engine::GameObject> objRightCharacter;
  engine::Ref<engine::GameObject> objButton;
  engine::SpritePtr sprBtnDone;
  engine::SpritePtr sprBtnRestart;
  engine::Ref<engine::GameObject> gizmoLeft;
  engine::Ref<engine::GameObject> gizmoRight;

  // Shows the popup for a win (the child on the left) or a loss (the opponent on the left).
  void Show(bool userWin);
  // Shrinks it away, then runs complete and hides it.
  void Hide(engine::Action complete);

  bool UserWin() const { return _userWin; }
  bool ButtonBlocked() const { return _buttonBlock; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnButtonReleased();
  engine::Image* ImageOf(const engine::Ref<engine::GameObject>& object) const;
  void PlaceCharacter(const engine::Ref<engine::GameObject>& character,
                      const engine::Ref<engine::GameObject>& anchor, const engine::SpritePtr& sprite);
  void StartLoop(bool cheer);
  void StopLoop();
  engine::Task CFrameLoop(bool cheer);
  engine::Task CShow();
  int WinnerIndex() const;
  int LoserIndex() const;

  bool _userWin = false;
  bool _buttonBlock = true;
  engine::CoroutineHandle _cShow;
  engine::CoroutineHandle _cLoop;
  engine::Sequence _motion;
};

}  // namespace tulvi::game::wrongpicture
