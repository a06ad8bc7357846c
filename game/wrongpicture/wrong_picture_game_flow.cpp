// WrongPictureGameController: stage ends, next stage and restart, closing, hints and the idle pulse.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/admob_controller.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_manager.h"
#include "game/popup/simple_one_button.h"
#include "game/server/analytics_manager.h"
#include "game/wrongpicture/balloon_controller.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/hint_effect.h"
#include "game/wrongpicture/pop_up_medal.h"
#include "game/wrongpicture/pop_up_next.h"
#include "game/wrongpicture/pop_up_vs_end.h"
#include "game/wrongpicture/popup_hint.h"
#include "game/wrongpicture/psb_generator.h"
#include "game/wrongpicture/wrong_picture_game_controller.h"
#include "game/wrongpicture/wrong_tutorial_controller.h"

namespace tulvi::game::wrongpicture {

using common::AudioManager;
using common::GameData;
using engine::GameObject;

namespace {

// Carries the game on from a finished stage and handles hints. CStageEnd shows the versus result,
// the medal or the next-stage popup, and from there SetNextStage or Restart leads back to
// SetStageInfo, while GameClose leaves the scene. Moving on and closing both pass through an
// interstitial advert and continue in an After method called from its callback. Such callbacks
// hold a Ref, since the controller may be gone by then. ShowHint either places markers at once or,
// with no hint in stock, goes through a reward advert and OnRewardResult first.
constexpr const char* FULL_PARTICLE_SOUND = "eff_full_particle_01";

void SetTouchable(bool block) {
  common::ScreenEffectManager::Instance()->SetTouchable(block);
}

bool IsShowing(const engine::Component* popup) {
  return popup && popup->GetGameObject()->ActiveSelf();
}

}  // namespace

engine::Task WrongPictureGameController::CStageEnd() {
  co_await engine::WaitForSeconds(STAGE_END_DELAY);
  if (IsVersus()) {
    // Anything but exactly five finds is shown as a loss. Nine differences are active, so the two
    // sides cannot both have five: 5 + 5 is more than 9.
    const bool userWin = _successUserCount == VS_WIN_COUNT;
    if (PopUpVsEnd* end = popUpVsEnd.Get()) end->Show(userWin);
    AudioManager::Instance()->PlayEffect(FULL_PARTICLE_SOUND);
    if (!userWin) {
      if (engine::ParticleSystem* spread = particleSpread.Get())
        common::Util::Instance()->ParticleEmission(spread, true);
    } else {
      if (engine::ParticleSystem* fanfare = particleFanfare.Get()) {
        fanfare->GetGameObject()->SetActive(true);
        common::Util::Instance()->ParticleEmission(fanfare, true);
      }
      // The stored count goes up as the win is shown, not when the next stage starts, so leaving
      // at the popup keeps the win. _currentStage follows later, in AfterSetNextStage.
      GameData::SetVsCount(GameData::GetVsCount() + 1);
    }
    co_return;
  }
  // With 20 pictures, index 19 ends the category, as 19 + 1 equals 20, while index 18 goes on to
  // the next-stage popup.
  if (_currentStage + 1 == static_cast<int>(_psbCacheData.size())) {
    if (HintButtonController* hint = _hintButtonController.Get()) hint->ButtonEnable(false);
    if (PopUpMedal* medal = popupMedal.Get()) {
      const int category = GameData::GameIndex;
      // A category outside the data only skips the medal image; the popup is shown all the same.
      if (_singlePsbData && category >= 0 && category < static_cast<int>(_singlePsbData->gameData.size())) {
        medal->SetMedalImage(_singlePsbData->gameData[static_cast<size_t>(category)].sprMedal);
      }
      medal->ShowPopUp();
    }
    if (BalloonController* balloons = balloonController.Get()) balloons->ShowBalloon();
    // Back goes off for the wait in CEndingClose, so a press cannot start a second close beside
    // the automatic one.
    SetBackButtonEnabled(false);
    StartCoroutine(CEndingClose());
    co_return;
  }
  if (PopUpNext* next = popUpNext.Get()) next->Show();
}

// Leaves the medal and balloons on screen for about five seconds. Passing true is what makes
// AfterGameClose set IsStageComplete.
engine::Task WrongPictureGameController::CEndingClose() {
  co_await engine::WaitForNextFrame();
  co_await engine::WaitForSeconds(ENDING_CLOSE_DELAY);
  GameClose(true);
}

// The true set here holds until AfterSetNextStage passes false, so that method must reach its last
// line on each of its paths.
void WrongPictureGameController::SetNextStage() {
  SetTouchable(true);
  AudioManager::Instance()->StopAll();
  engine::Ref<WrongPictureGameController> self(this);
  native::AdmobController::ShowInterstitialAds([self] {
    if (WrongPictureGameController* controller = self.Get()) controller->AfterSetNextStage();
  });
}

void WrongPictureGameController::AfterSetNextStage() {
  AudioManager::Instance()->PlayBGM(GetBGMFile(), true, 1);
  if (!IsVersus()) {
    if (HintButtonController* hint = _hintButtonController.Get()) hint->ButtonEnable(false);
  }
  // The popup on show decides how to go on; with neither up, the stage number stays as it is. The
  // number is raised before SetStageInfo, which reads it.
  if (PopUpNext* next = popUpNext.Get(); IsShowing(next)) {
    ++_currentStage;
    SetStageInfo();
    next->Hide();
    // Single play has no count-down that would set this, so it is set here. Versus gets it from
    // OnStartGameFromAnim.
    _isGameStart = true;
  } else if (PopUpVsEnd* end = popUpVsEnd.Get(); IsShowing(end)) {
    if (engine::ParticleSystem* fanfare = particleFanfare.Get()) {
      common::Util::Instance()->ParticleEmission(fanfare, false);
      fanfare->GetGameObject()->SetActive(false);
    }
    AudioManager::Instance()->StopLoopEffect(FULL_PARTICLE_SOUND);
    engine::Ref<WrongPictureGameController> self(this);
    // Set-up waits for the popup to hide because it also starts the next count-down, which would
    // otherwise run behind the popup.
    end->Hide([self] {
      WrongPictureGameController* controller = self.Get();
      if (!controller) return;
      controller->SetBackButtonEnabled(true);
      ++controller->_currentStage;
      controller->SetStageInfo();
    });
  }
  SetTouchable(false);
}

// _currentStage is left alone and the list is not mixed again, so the same picture returns. Unlike
// SetNextStage, this path shows no advert.
void WrongPictureGameController::Restart() {
  if (engine::ParticleSystem* spread = particleSpread.Get())
    common::Util::Instance()->ParticleEmission(spread, false);
  PopUpVsEnd* end = popUpVsEnd.Get();
  if (!IsShowing(end)) {
    SetStageInfo();
    return;
  }
  AudioManager::Instance()->StopLoopEffect(FULL_PARTICLE_SOUND);
  engine::Ref<WrongPictureGameController> self(this);
  end->Hide([self] {
    if (WrongPictureGameController* controller = self.Get()) controller->SetStageInfo();
  });
}

void WrongPictureGameController::GameClose(bool isEnding) {
  AudioManager::Instance()->StopAll();
  engine::Ref<WrongPictureGameController> self(this);
  native::AdmobController::ShowInterstitialAds([self, isEnding] {
    if (WrongPictureGameController* controller = self.Get()) controller->AfterGameClose(isEnding);
  });
}

void WrongPictureGameController::AfterGameClose(bool isEnding) {
  if (isEnding) {
    if (BalloonController* balloons = balloonController.Get()) balloons->StopBalloon();
    GameData::IsStageComplete = true;
  }
  // Stopped before the scene change, so that a pending stage end or count-down cannot still act.
  // KillAll ends the tweens of the whole default manager, not just those of this controller.
  StopAllCoroutines();
  engine::TweenManager::Default().KillAll();
  AudioManager::Instance()->StopAllEffect();
  native::AdmobController::HideBannerAds();
  server::AnalyticsManager::Instance()->ContentsPlaytime();
  common::Util::Instance()->MoveToScene(IsVersus() ? GameData::EScene::VSMode : GameData::EScene::Category,
                                        common::Util::ELoadingType::SpriteLoading);
}

// The order of the tests matters: a finished stage ignores the press, and a stage whose open
// differences are all covered refuses it before a hint is spent or an advert shown. Only then does
// an empty stock lead to the advert.
void WrongPictureGameController::ShowHint(GameObject* objRoot) {
  if (IsComplete()) return;
  if (_isTutorial) {
    _isTutorial = false;
    GameData::DoneWrongPicGameTutorial();
    if (WrongTutorialController* tutorial = _tutorialController.Get()) {
      engine::Ref<GameObject> tutorialObject = objTutorial;
      tutorial->Hide([tutorialObject] {
        if (GameObject* go = tutorialObject.Get()) go->SetActive(false);
      });
    }
  }
  StartUserInputTimer();
  HintButtonController* hint = _hintButtonController.Get();
  // With 5 differences, 2 found by the user and 3 hints counted, 3 >= 5 - 2 holds and the button
  // only shakes. With 2 hints counted, one more is allowed.
  const bool covered = _currentHintCount >= _stageSuccessCountByData - _successUserCount;
  if (covered) {
    AudioManager::Instance()->PlayEffect("eff_hint_over");
    if (hint) hint->AnimationShaking();
    return;
  }
  if (!hint) return;
  if (hint->GetCurrentHintCount() <= 0) {
    engine::Ref<WrongPictureGameController> self(this);
    native::AdmobController::ShowRewardAds([self](int result) {
      if (WrongPictureGameController* controller = self.Get()) controller->OnRewardResult(result);
    });
    return;
  }
  hint->ReductionHintCount();
  // Once the last hint is spent, the pulse started above is stopped again.
  if (hint->GetCurrentHintCount() <= 0) StopUserInputTimer();
  ++_currentHintCount;
  ShowHintMarkers(objRoot);
}

void WrongPictureGameController::OnRewardResult(int result) {
  // Result 0 is the one that grants a hint; other values end in the notice below.
  if (result == 0) {
    GameData::SetWrongPicHintCount(GameData::GetWrongPicHintCount() + 1);
    PopupHint* popup = popupHint.Get();
    engine::Ref<WrongPictureGameController> self(this);
    auto afterPopup = [self] {
      WrongPictureGameController* controller = self.Get();
      if (!controller) return;
      HintButtonController* hint = controller->_hintButtonController.Get();
      if (!hint) return;
      hint->Reset();
      // Runs ShowHint again from the top, so the earned hint passes the same tests and is spent
      // like one from the stock.
      controller->ShowHint(hint->GetHintGizmo());
    };
    // Without the popup there is nothing to wait for, and the hint follows directly.
    if (!popup) {
      afterPopup();
      return;
    }
    popup->ShowPopUp();
    popup->HidePopUp(afterPopup);
    return;
  }
  auto* manager = popup::PopupManager::Instance();
  auto* localize = localize::LocalizeResourceManager::Instance();
  popup::SimpleOneButton* notice = manager->Extension().CreateAppExitOrNull(
      localize->GetStringByKey("not_available"), localize->GetStringByKey("confirm"),
      [](popup::PopupBase*) { popup::PopupManager::Instance()->DestroyPopup(); });
  if (notice) notice->HideExitButton();
}

void WrongPictureGameController::ShowHintMarkers(GameObject* objRoot) {
  PsbGenerator* left = _generatorLeft.Get();
  GameObject* parent = objParentHint.Get();
  if (!left || !parent) return;
  int index = -1;
  engine::BoxCollider2D* chosen = nullptr;
  const std::vector<engine::BoxCollider2D*> areas = left->HitAreas();
  // Takes the first area, in the left picture's order, that is neither found nor hinted yet.
  for (size_t i = 0; i < areas.size(); ++i) {
    const std::string& name = areas[i]->GetGameObject()->Name();
    if (IsFound(name) || IsHint(name)) continue;
    index = static_cast<int>(i);
    chosen = areas[i];
    break;
  }
  // The area's index also picks the target, so the left picture's HitAreas and _wrongTargets must
  // keep the same order. When no area fits, the count raised in ShowHint is taken back.
  if (!chosen || index >= static_cast<int>(_wrongTargets.size())) {
    --_currentHintCount;
    return;
  }
  _wrongTargets[static_cast<size_t>(index)].HasHint = true;
  // Both markers of one hint share a name made from the index, such as hint3.
  const std::string name = fmt::format("hint{0}", index);
  const engine::Vector3 target = chosen->GetTransform()->Position();
  const engine::Vector3 mirrored = GetSymmetryPosition(target);
  const engine::Vector3 start = objRoot ? objRoot->GetTransform()->Position() : GetTransform()->Position();
  for (const engine::Vector3& to : {target, mirrored}) {
    GameObject* marker = engine::Templates::Instantiate(hintEffectTemplate, parent->GetTransform());
    if (!marker) return;
    marker->SetName(name);
    marker->GetTransform()->SetPosition({start.x, start.y, 0});
    if (auto* effect = marker->GetComponent<HintEffect>()) {
      effect->Target = {to.x, to.y};
      effect->ShowEffect();
    }
  }
}

void WrongPictureGameController::StartUserInputTimer() {
  // Stopping first puts the wait back to its full length and keeps a single pulse running.
  _cUserInputTimer.Stop();
  _cUserInputTimer = StartCoroutine(CUserInputTimer());
}

void WrongPictureGameController::StopUserInputTimer() {
  _cUserInputTimer.Stop();
}

// Loops until it is stopped from outside, through StopUserInputTimer or StopAllCoroutines. With
// the default _waitingTime of 4, the button pulses about every four seconds.
engine::Task WrongPictureGameController::CUserInputTimer() {
  co_await engine::WaitForNextFrame();
  while (true) {
    co_await engine::WaitForSeconds(_waitingTime);
    if (!IsVersus()) {
      if (HintButtonController* hint = _hintButtonController.Get()) hint->AnimationScalingUp();
    }
    co_await engine::WaitForNextFrame();
  }
}

}  // namespace tulvi::game::wrongpicture
