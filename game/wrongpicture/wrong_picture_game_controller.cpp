// WrongPictureGameController: the scene's start, stage set-up, picture pair and count-down.
#include "game/wrongpicture/wrong_picture_game_controller.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/screen.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "game/common/audio_manager.h"
#include "game/common/back_key.h"
#include "game/common/constants.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/admob_controller.h"
#include "game/server/analytics_manager.h"
#include "game/wrongpicture/fake_ai_seeker.h"
#include "game/wrongpicture/hint_button_controller.h"
#include "game/wrongpicture/icon_vs_gauge.h"
#include "game/wrongpicture/pop_up_medal.h"
#include "game/wrongpicture/pop_up_next.h"
#include "game/wrongpicture/pop_up_vs_end.h"
#include "game/wrongpicture/popup_hint.h"
#include "game/wrongpicture/psb_generator.h"
#include "game/wrongpicture/star_controller.h"
#include "game/wrongpicture/vs_display.h"
#include "game/wrongpicture/wrong_pic_stage.h"
#include "game/wrongpicture/wrong_tutorial_controller.h"

namespace tulvi::game::wrongpicture {

using common::AudioManager;
using common::GameData;
using engine::GameObject;

namespace {

// Brings the scene from Awake to a playable stage in single or versus play. Awake picks the mode,
// its stage data and its header; CStartScene then hooks up input and calls SetStageInfo, which
// resets the counts and fixes the order of the pictures. SetGameStageByData draws the differences
// and has BuildPicturePair place the two copies. Single play is open from Awake on, while versus
// stays closed until the count-down ends in OnStartGameFromAnim. _isFirstGame ties these steps
// together: it marks the one set-up per visit that loads and mixes the list.
const char* const BGM_BY_CATEGORY[] = {"bgm_find_wrong_habit",  "bgm_find_wrong_job",
                                       "bgm_find_wrong_dino",   "bgm_find_wrong_car",
                                       "bgm_find_wrong_animal", "bgm_find_wrong_season"};
// Read with the same GameIndex as the music table, so both need the same category order. The
// getters test the index against CATEGORY_COUNT and not the table length, so each table must hold
// at least that many entries.
const char* const CONTENT_BY_CATEGORY[] = {"wrongpicture_habit",  "wrongpicture_job",
                                           "wrongpicture_dino",   "wrongpicture_car",
                                           "wrongpicture_animal", "wrongpicture_season"};

// A reference that yields null is skipped, as in SetActive below, so set-up goes on when the scene
// lacks the object.
void SwitchParticle(const engine::Ref<engine::ParticleSystem>& system, bool on) {
  if (engine::ParticleSystem* ps = system.Get()) common::Util::Instance()->ParticleEmission(ps, on);
}

void SetActive(const engine::Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

WrongPicGameDataPtr LoadStageData(const char* name) {
  return localize::LocalizeResourceManager::Instance()->GetDataFromBundleByName<WrongPicGameData>(name);
}

}  // namespace

PsbGenerator* WrongPictureGameController::GeneratorLeft() const {
  return _generatorLeft.Get();
}
PsbGenerator* WrongPictureGameController::GeneratorRight() const {
  return _generatorRight.Get();
}
HintButtonController* WrongPictureGameController::HintButton() const {
  return _hintButtonController.Get();
}
WrongTutorialController* WrongPictureGameController::Tutorial() const {
  return _tutorialController.Get();
}

bool WrongPictureGameController::IsVersus() const {
  return GameData::SpotGameMode == GameData::ESpotMode::VSMode;
}

std::string WrongPictureGameController::GetBGMFile() {
  if (GameData::SpotGameMode == GameData::ESpotMode::VSMode) return "bgm_find_wrong_vs";
  const int index = GameData::GameIndex;
  return index >= 0 && index < GameData::CATEGORY_COUNT ? BGM_BY_CATEGORY[index] : "";
}

std::string WrongPictureGameController::GetContentName() {
  if (GameData::SpotGameMode == GameData::ESpotMode::VSMode) return "wrongpicture_VS";
  const int index = GameData::GameIndex;
  return index >= 0 && index < GameData::CATEGORY_COUNT ? CONTENT_BY_CATEGORY[index] : "";
}

// Settles what depends on the mode before the first stage is built. Stage data that is already set
// is kept; only an empty pointer is loaded by name.
void WrongPictureGameController::Awake() {
  if (GameObject* tutorial = objTutorial.Get())
    _tutorialController = tutorial->GetComponent<WrongTutorialController>();
  SwitchParticle(particleFanfare, false);
  SwitchParticle(particleSpread, false);
  if (IsVersus()) {
    if (!_vsPsbData) _vsPsbData = LoadStageData(common::Constants::Bundle::WrongPicture::Game::VSMode);
    if (PopUpVsEnd* end = popUpVsEnd.Get()) {
      end->onNextStage.AddListener(this, [this] { SetNextStage(); });
      end->onRestart.AddListener(this, [this] { Restart(); });
    }
    if (GameObject* countDown = objCountDown.Get())
      _animatorCount = countDown->GetComponent<engine::Animator>();
    // Versus carries on from the stored count, so a count of 7 opens stage index 7, shown as 8.
    // Single play starts each visit at 0.
    _currentStage = GameData::GetVsCount();
  } else {
    if (!_singlePsbData)
      _singlePsbData = LoadStageData(common::Constants::Bundle::WrongPicture::Game::Single);
    // Called for its error log alone; SetStageInfo makes its own range check before it reads the
    // entry.
    WrongPicStage::CheckGameData(_singlePsbData.get(), GameData::GameIndex);
    if (GameObject* header = objHeaderUI[0].Get()) {
      _hintButtonController = header->GetComponentInChildren<HintButtonController>(true);
    }
    _currentStage = 0;
    _isTutorial = GameData::IsWrongPicGameTutorial();
  }
  SetActive(objTutorial, !IsVersus() && _isTutorial);
  if (PopUpNext* next = popUpNext.Get()) next->GetGameObject()->SetActive(false);
  if (PopUpMedal* medal = popupMedal.Get()) medal->GetGameObject()->SetActive(false);
  if (PopUpVsEnd* end = popUpVsEnd.Get()) end->GetGameObject()->SetActive(false);
  if (PopupHint* hint = popupHint.Get()) hint->GetGameObject()->SetActive(false);
  // Versus keeps this false until OnStartGameFromAnim runs. Single play has no count-down, so it
  // is set true a few lines below.
  _isGameStart = false;
  SetActive(objHeaderUI[0], !IsVersus());
  SetActive(objHeaderUI[1], IsVersus());
  if (!IsVersus()) {
    SetActive(objCountDown, false);
    _isGameStart = true;
  }
}

void WrongPictureGameController::Start() {
  _cStart = StartCoroutine(CStartScene());
}

// Spreads the set-up over several frames. The loading picture is hidden only after SetStageInfo
// has built the first stage, so the player does not see the scene half made.
engine::Task WrongPictureGameController::CStartScene() {
  const std::string content = GetContentName();
  if (!content.empty()) server::AnalyticsManager::Instance()->ContentsClick(content);
  co_await engine::WaitForNextFrame();

  _halfWidth = static_cast<float>(engine::Screen::width()) * 0.5f;
  // The handle is kept because OnDestroy needs it to remove the listener; 0 there means that none
  // was added.
  _touchListener = input::InputManager::Instance()->OnTouchStartEvent.AddListener(
      this, [this](input::ETouchType kind, engine::Vector3 at) { OnClickedDisplay(kind, at); });
  co_await engine::WaitForNextFrame();

  if (common::UIButton* back = backButton.Get()) {
    // The lambda holds a Ref and not the raw pointer, so a button that is gone by the time of the
    // event yields null and is skipped.
    engine::Ref<common::UIButton> backRef(back);
    back->onRelease.AddListener(this, [backRef] {
      common::UIButton* button = backRef.Get();
      if (button && button->IsEnter()) common::ScreenEffectManager::Instance()->SetTouchable(true);
    });
    back->onComplete.AddListener(this, [this] { GameClose(false); });
  }
  co_await engine::WaitForNextFrame();

  SetStageInfo();
  co_await engine::WaitForNextFrame();

  if (common::ScreenExtension* extension = common::ScreenEffectManager::Instance()->Extension.Get()) {
    extension->HideLoadingSprite(0);
  }
  AudioManager::Instance()->PlayBGM(GetBGMFile(), true, 1);
  if (IsVersus()) native::AdmobController::ShowBannerAds();
}

void WrongPictureGameController::OnDestroy() {
  _psbCacheData.clear();
  _wrongTargets.clear();
  StopAllCoroutines();
  if (GameObject* left = _objPsbLeft.Get()) Destroy(left);
  if (GameObject* right = _objPsbRight.Get()) Destroy(right);
  if (_touchListener != 0) {
    // The manager may already be gone when the scene is torn down; the handle is then simply
    // dropped.
    if (auto* manager = input::InputManager::InstanceIfExists())
      manager->OnTouchStartEvent.RemoveListener(_touchListener);
    _touchListener = 0;
  }
  _shake.Kill();
  engine::TweenManager::Default().KillTarget(this);
}

// Without a back button nothing happens, for the device key too, since the key component is looked
// up on the button.
void WrongPictureGameController::SetBackButtonEnabled(bool enabled) {
  common::UIButton* back = backButton.Get();
  if (!back) return;
  back->interactable = enabled;
  // The device back key completes the back button by itself; it follows the button.
  if (auto* key = back->GetComponent<common::BackKey>()) key->SetEnabled(enabled);
}

// Serves the first stage, the next stage and the versus restart alike, so counts that belong to
// one stage are reset here. _currentStage must already hold the new stage, because the number of
// differences and the picture both follow from it.
void WrongPictureGameController::SetStageInfo() {
  _successUserCount = 0;
  _successAiCount = 0;
  _currentHintCount = 0;
  // The old pair goes before the new one is made under the same root. _wrongTargets is emptied
  // along with it, as its entries describe those pictures.
  if (GameObject* root = objPsbRoot.Get()) root->GetTransform()->DestroyChildren();
  _wrongTargets.clear();

  if (IsVersus()) {
    _stageSuccessCountByData = WrongPicStage::VS_SUCCESS_COUNT;
    if (_isFirstGame && _vsPsbData && !_vsPsbData->gameData.empty()) {
      // Copies the list, so the mixing below changes the order of this visit and leaves the shared
      // stage data as it was.
      _psbCacheData = _vsPsbData->gameData[0].stagePsbFiles;
    }
    if (IconVsGauge* user = iconVsUserGauge.Get()) user->Reset();
    if (IconVsGauge* ai = iconVsAiGauge.Get()) ai->Reset();
  } else {
    const int category = GameData::GameIndex;
    const bool hasEntry =
        _singlePsbData && category >= 0 && category < static_cast<int>(_singlePsbData->gameData.size());
    if (hasEntry) {
      const WrongPicGameData::Data& entry = _singlePsbData->gameData[static_cast<size_t>(category)];
      // A stage without a StageInfo keeps the count of the one before: if index 4 asked for 5 and
      // index 5 has no entry, index 5 asks for 5 as well. On the first stage that fallback is 0.
      _stageSuccessCountByData =
          WrongPicStage::StageSuccessCount(entry.stage, _currentStage, _stageSuccessCountByData);
      if (_isFirstGame) _psbCacheData = entry.stagePsbFiles;
    }
    if (engine::Text* level = txtLevel.Get()) {
      std::string caption = localize::LocalizeResourceManager::Instance()->GetStringByKey(LEVEL_KEY);
      if (caption.empty()) caption = LEVEL_FORMAT;
      // Only the first {0} is replaced, with the stage counted from 1: index 0 turns "Level
      // {0}/20" into "Level 1/20". A caption without the mark is shown as it stands.
      if (const size_t at = caption.find("{0}"); at != std::string::npos)
        caption.replace(at, 3, std::to_string(_currentStage + 1));
      level->SetText(caption);
    }
    if (StarController* stars = starController.Get()) {
      stars->MaxCount = _stageSuccessCountByData;
      stars->Reset();
    }
    HintButtonController* hint = _hintButtonController.Get();
    // The pulse on the hint button starts only outside the tutorial and with at least one hint in
    // stock.
    if (!_isTutorial && hint && hint->GetCurrentHintCount() >= 1) StartUserInputTimer();
  }

  if (_isFirstGame) {
    // Mixed once per visit. Mixing again at a later stage could bring back a picture that was
    // already played.
    WrongPicStage::PermuteTemplates(_psbCacheData);
    // Versus keeps the flag for SetGameStageByData, which needs it to run the opening display and
    // clears it there. Clearing it here in both modes would skip that display.
    if (!IsVersus()) _isFirstGame = false;
    std::vector<std::string> names;
    for (const LayeredPicturePtr& picture : _psbCacheData) names.push_back(picture ? picture->name : "-");
    engine::Log::Info("spot the difference pictures in play order: {}", fmt::join(names, " "));
  }
  SetGameStageByData();
}

void WrongPictureGameController::SetGameStageByData() {
  if (IsVersus()) {
    GameData::DrawAiStep(_currentStage);
    if (engine::Text* stage = txtVsStage.Get()) stage->SetText(fmt::format("{0}", _currentStage + 1));
  } else if (_currentStage >= static_cast<int>(_psbCacheData.size())) {
    // With 20 pictures, index 19 is the last that gets past this test in single play. Versus has
    // no such end, since its picture index wraps: stage index 13 with 10 pictures takes picture 3.
    return;
  }

  // The success marks have a root of their own, which SetStageInfo does not clear, so the last
  // stage's marks are removed here and the draw order starts over.
  if (GameObject* marks = objSuccessRoot.Get()) marks->GetTransform()->DestroyChildren();
  _successZOrder = SUCCESS_Z_ORDER;

  const std::vector<int> active = WrongPicStage::GetTargetData(_stageSuccessCountByData);
  const LayeredPicturePtr picture = WrongPicStage::TemplateForStage(_psbCacheData, _currentStage, IsVersus());
  BuildPicturePair(picture, active);
  engine::Log::Info("spot the difference stage {}: {}, differences {}", _currentStage + 1,
                    picture ? picture->name : "-", fmt::join(active, " "));

  if (!IsVersus()) {
    if (HintButtonController* hint = _hintButtonController.Get()) hint->ButtonEnable(true);
  } else if (_isFirstGame) {
    _isFirstGame = false;
    // Back stays off during the opening display and returns in its onComplete, just before the
    // count-down. Without a display the other branch does both at once and does not wait for an
    // event that cannot come.
    SetBackButtonEnabled(false);
    if (VsDisplay* display = vsDisplay.Get()) {
      display->GetGameObject()->SetActive(true);
      display->onComplete.RemoveAllListeners();
      display->onComplete.AddListener(this, [this] {
        if (VsDisplay* shown = vsDisplay.Get()) shown->GetGameObject()->SetActive(false);
        SetBackButtonEnabled(true);
        StartCountDown(true);
      });
      display->ShowAnimation();
    } else {
      SetBackButtonEnabled(true);
      StartCountDown(true);
    }
  } else {
    StartCountDown(false);
  }

  // Has to follow the ButtonEnable(true) above, because it takes the hint button away again for
  // the tutorial. With no targets built there is nothing to point at, and the tutorial is not
  // shown.
  if (_isTutorial) {
    if (HintButtonController* hint = _hintButtonController.Get()) hint->ButtonEnable(false);
    if (WrongTutorialController* tutorial = _tutorialController.Get(); tutorial && !_wrongTargets.empty()) {
      tutorial->_target = TutorialPoint();
      tutorial->Show({});
    }
  }
}

// Makes two copies of one template, at the left and right gizmo, and gives both the same active
// list so that they agree on the differences in play. If the picture, the root or a gizmo is
// missing, nothing is built and _wrongTargets stays empty.
void WrongPictureGameController::BuildPicturePair(const LayeredPicturePtr& picture,
                                                  const std::vector<int>& active) {
  GameObject* root = objPsbRoot.Get();
  GameObject* left = gizmoLeftPsd.Get();
  GameObject* right = gizmoRightPsd.Get();
  if (!picture || !root || !left || !right) return;
  GameObject* answer = picture->Instantiate(root->GetTransform(), left->GetTransform()->Position());
  auto* answerGenerator = answer->AddComponent<PsbGenerator>();
  answerGenerator->eState = PsbGenerator::EState::AnswerPic;
  answerGenerator->InitImageFile();
  answerGenerator->SetGameState(active);
  GameObject* wrong = picture->Instantiate(root->GetTransform(), right->GetTransform()->Position());
  auto* wrongGenerator = wrong->AddComponent<PsbGenerator>();
  wrongGenerator->eState = PsbGenerator::EState::WrongPic;
  wrongGenerator->InitImageFile();
  wrongGenerator->SetGameState(active);
  // Only the wrong picture is handed the target list, so the pair shares one set of targets
  // instead of one per picture.
  wrongGenerator->SetAnswerData(_wrongTargets);
  _objPsbLeft = answer;
  _objPsbRight = wrong;
  _generatorLeft = answerGenerator;
  _generatorRight = wrongGenerator;
}

// A count-down still pending is stopped first, so two cannot run for the same stage.
void WrongPictureGameController::StartCountDown(bool firstStage) {
  _cCountDown.Stop();
  _cCountDown = StartCoroutine(CCountDown(COUNT_DOWN_DELAY, firstStage));
}

engine::Task WrongPictureGameController::CCountDown(float delay, bool firstStage) {
  co_await engine::WaitForSeconds(delay);
  AudioManager::Instance()->PlayEffect("eff_find_vs_count");
  // Only the first stage switches the object on; later stages rely on Rebind to play the animation
  // again.
  if (firstStage) SetActive(objCountDown, true);
  if (engine::Animator* animator = _animatorCount.Get()) {
    animator->SetEnabled(true);
    animator->Rebind();
  }
}

// A second call while the game is running returns at once, so the opponent is not started twice.
void WrongPictureGameController::OnStartGameFromAnim() {
  if (_isGameStart) return;
  _isGameStart = true;
  if (FakeAiSeeker* ai = fakeAiSeeker.Get()) ai->StartGame();
}

}  // namespace tulvi::game::wrongpicture
