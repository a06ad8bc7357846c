// JigsawPuzzleGameController: the scene's start, the board's build, the count chooser, the hint, the
// tutorial and the answers to the board's events.
#include "game/jigsaw/jigsaw_puzzle_game_controller.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "game/common/audio_manager.h"
#include "game/common/back_key.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/sprite_character.h"
#include "game/common/ui_button.h"
#include "game/guide/hand_guide_click.h"
#include "game/input/user_input.h"
#include "game/jigsaw/animation_ended_event.h"
#include "game/jigsaw/hint_toggle.h"
#include "game/jigsaw/jigsaw_holder.h"
#include "game/jigsaw/popup_puzzle_count.h"
#include "game/jigsaw/puzzle_count_button.h"
#include "game/jigsaw/screen_cover_controller.h"
#include "game/localize/localize_resource_manager.h"
#include "game/menu/stage_menu.h"
#include "game/native/admob_controller.h"
#include "game/server/analytics_manager.h"

namespace tulvi::game::jigsaw {

using common::AudioManager;
using common::GameData;
using engine::GameObject;

namespace {

// A category outside the table gives an empty string, so callers test for empty instead of
// checking the range themselves: with three names, 2 gives the last one and 3 gives "".
template <size_t N>
std::string ByCategory(const std::array<const char*, N>& names, int category) {
  return category >= 0 && category < static_cast<int>(N) ? names[static_cast<size_t>(category)] : "";
}

}  // namespace

std::string JigsawPuzzleGameController::BgmFor(int category) {
  return ByCategory(_arrBGM, category);
}
std::string JigsawPuzzleGameController::ContentNameFor(int category) {
  return ByCategory(CONTENT_NAMES, category);
}
std::string JigsawPuzzleGameController::StageAssetFor(int category) {
  return ByCategory(_arrBundleStageInfo, category);
}

// The scale of the shape laid over a completed line: BINGO_LINE_LENGTH along the line and the
// cell's size across it. For index 2 the cell is 1.5 by 1.5, so a row gives (BINGO_LINE_LENGTH,
// 1.5) and a column (1.5, BINGO_LINE_LENGTH). An index outside the table uses the first entry.
engine::Vector2 JigsawPuzzleGameController::BingoShapeScale(EPuzzleCount count, bool horizontal) {
  static constexpr std::array<engine::Vector2, PUZZLE_COUNT_CHOICES> CELL = {
      engine::Vector2{3, 2}, engine::Vector2{2, 2}, engine::Vector2{1.5f, 1.5f}, engine::Vector2{1.2f, 1.2f},
      engine::Vector2{1, 1}};
  const int index = static_cast<int>(count);
  const engine::Vector2 cell =
      index >= 0 && index < PUZZLE_COUNT_CHOICES ? CELL[static_cast<size_t>(index)] : CELL[0];
  return horizontal ? engine::Vector2{BINGO_LINE_LENGTH, cell.y} : engine::Vector2{cell.x, BINGO_LINE_LENGTH};
}

// Prepares all that Start relies on: the stage's pictures, the character's sprites and a built
// board. When the chosen picture does not exist it stops early, and Start then leaves the scene.
void JigsawPuzzleGameController::Awake() {
  engine::Input::SetMultiTouchEnabled(true);
  _endGame = false;
  if (PopupPuzzleCount* popup = popupPuzzleCount.Get()) popup->GetGameObject()->SetActive(false);

  const int category = GameData::GameIndex;
  const std::string stage = StageAssetFor(category);
  if (!stage.empty())
    _gameStage =
        localize::LocalizeResourceManager::Instance()->GetDataFromBundleByName<menu::StageMenu>(stage);
  // A stage that did not load counts as zero pictures. Any index then fails the range test below,
  // which ends the condition before _gameStage is dereferenced.
  const int pictures = _gameStage ? static_cast<int>(_gameStage->listData.size()) : 0;
  if (GameData::JigsawSubIndex < 0 || GameData::JigsawSubIndex >= pictures ||
      !_gameStage->listData[static_cast<size_t>(GameData::JigsawSubIndex)]) {
    engine::Log::Error("jigsaw: no picture {} in category {} ({} pictures); back to the pictures",
                       GameData::JigsawSubIndex, category, pictures);
    // Only noted here; Start acts on it and returns before it touches the board, the buttons or
    // the tutorial.
    _noPicture = true;
    return;
  }

  AudioManager::Instance()->PlayBGM(BgmFor(category), true, 1);
  if (engine::Animator* change = changeAnimation.Get()) {
    // Held still until a new piece count is chosen; OnClosePopup switches it on and
    // OnChangeAnimationEnded off again.
    change->SetEnabled(false);
    change->Rebind();
  }
  if (engine::SpriteRenderer* back = background.Get()) back->SetSprite(_gameStage->background);

  const int characterIndex = GameData::GetCharacterIndex();
  if (characterIndex >= 0 && characterIndex < GameData::CHARACTER_COUNT) {
    // The slot may be empty even for a valid index; both sprite lists then stay as they were and
    // the character is not placed below.
    if (const auto& art = GameData::SpriteCharacterData[static_cast<size_t>(characterIndex)]) {
      _sprIdle = art->left.idle;
      _sprJoy = art->left.joy;
    }
  }
  engine::SpriteRenderer* face = character.Get();
  if (face && !_sprIdle.empty()) {
    face->SetSprite(_sprIdle.front());
    if (engine::Transform* anchor = characterAnchor.Get()) {
      // The lift follows the first idle sprite's height, so a taller character is raised further
      // above the anchor.
      const float height = _sprIdle.front()->rect().height;
      face->GetTransform()->SetLocalPosition(anchor->LocalPosition() +
                                             engine::Vector3{0, height * CHARACTER_RAISE, 0});
    }
  }
  StartIdle();

  // Built here so that the pieces exist when Start calls Play on the board.
  InitPuzzle();
  const std::string content = ContentNameFor(category);
  if (!content.empty()) server::AnalyticsManager::Instance()->ContentsClick(content);
}

void JigsawPuzzleGameController::Start() {
  if (_noPicture) {
    LeaveToSubCategory();
    return;
  }
  if (common::UIButton* back = backButton.Get()) {
    engine::Ref<common::UIButton> backRef(back);
    // The button is reached through a reference and tested, as it may be gone when the release
    // arrives. Touch comes back only if the pointer is still on the button.
    back->onRelease.AddListener(this, [backRef] {
      common::UIButton* button = backRef.Get();
      if (button && button->IsEnter()) common::ScreenEffectManager::Instance()->SetTouchable(true);
    });
    back->onComplete.AddListener(this, [this] {
      // Nothing of the ending or the curtain may run on while the advert shows.
      _leaving = true;
      _cEnding.Stop();
      AudioManager::Instance()->StopAll();
      // The advert finishes at a time of its own, so the controller is looked up again then and
      // skipped if it no longer exists.
      engine::Ref<JigsawPuzzleGameController> self(this);
      native::AdmobController::ShowInterstitialAds([self] {
        if (JigsawPuzzleGameController* controller = self.Get()) controller->LeaveToSubCategory();
      });
    });
  }
  if (JigsawPuzzle* board = puzzle.Get()) {
    board->Play();
    // Comes after the build, as the hint flag decides whether the new picture shows under the
    // spots.
    board->ShowHint(GameData::IsJigsawHint());
  }
  GameData::JigsawSuccessCount = 0;
  if (common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get())
    screen->HideLoadingSprite(0);

  if (GameData::IsJigsawTutorial()) {
    // The controls are locked before the dim starts to fade in, so the child cannot take a piece
    // meanwhile.
    TutorialOpenPopupState(true);
    engine::Ref<JigsawPuzzleGameController> self(this);
    auto startGuide = [self] {
      GameData::DoneJigsawTutorial();
      JigsawPuzzleGameController* controller = self.Get();
      // The count button still works during the fade, and pressing it ends the tutorial. Without
      // this test the hand would appear after the tutorial was over.
      if (!controller || !controller->_tutorial) return;
      if (guide::HandGuideClick* hand = controller->handGuide.Get()) hand->StartHandGuide(0);
    };
    if (engine::SpriteRenderer* dim = tutorialMaskBackground.Get()) {
      dim->SetAlpha(0);
      engine::DOFade(*dim, TUTORIAL_DIM_ALPHA, TUTORIAL_DIM_SECONDS).OnComplete(startGuide);
    } else {
      // With no dim to wait for, the guide starts at once; otherwise the tutorial would never be
      // marked as done.
      startGuide();
    }
  }
  native::AdmobController::ShowBannerAds();
}

void JigsawPuzzleGameController::OnEnable() {
  // Start from an empty list, so that enabling again does not leave two listeners on one event.
  _connections.clear();
  if (PuzzleCountButton* count = puzzleCountButton.Get())
    _connections.push_back(count->onClick.Connect(this, [this] { OnClickPuzzleCount(); }));
  if (HintToggle* hint = hintToggle.Get())
    _connections.push_back(hint->onToggle.Connect(this, [this](bool show) { OnToggleHint(show); }));
  if (JigsawPuzzle* board = puzzle.Get()) {
    _connections.push_back(board->actionEvent.Connect(this, [this](EPuzzleEvent e) { OnActionEvent(e); }));
    _connections.push_back(
        board->correctEvent.Connect(this, [this](engine::Vector3 at) { OnCorrectEvent(at); }));
    _connections.push_back(board->bingoEvent.Connect(
        this, [this](const std::vector<engine::Vector3>& line) { OnBingoEvent(line); }));
  }
  // The two listeners below carry a flow on: the curtain's end brings the next game, and the
  // change animation's end gives the inputs back.
  if (ScreenCoverController* curtain = screenCover.Get())
    _connections.push_back(curtain->onComplete.Connect(this, [this] { OnNextGame(); }));
  if (AnimationEndedEvent* ended = changeAnimationEnded.Get())
    _connections.push_back(ended->onEvent.Connect(this, [this] { OnChangeAnimationEnded(); }));
}

void JigsawPuzzleGameController::OnDisable() {
  _connections.clear();
}

// Builds the board for the stored piece count but hands out no pieces; the caller does that with
// Play. If the scene has no usable cut it returns before touching the board.
void JigsawPuzzleGameController::InitPuzzle() {
  JigsawPuzzle* board = puzzle.Get();
  if (!board || !_gameStage) return;
  const int stored = GameData::GetPuzzleCount();
  const PuzzleData* entry = nullptr;
  for (const PuzzleData& candidate : puzzleData) {
    if (static_cast<int>(candidate.count) == stored) {
      entry = &candidate;
      break;
    }
  }
  // A stored count without a cut falls back to six pieces. The stored value is not rewritten, so
  // the warning comes back at each build until another count is chosen.
  if (!entry) {
    engine::Log::Warning("jigsaw: stored piece count {} has no cut; six pieces", stored);
    for (const PuzzleData& candidate : puzzleData) {
      if (candidate.count == EPuzzleCount::Piece6) entry = &candidate;
    }
  }
  if (!entry) {
    engine::Log::Error("jigsaw: no six-piece cut in the scene");
    return;
  }
  // Taken from the entry and not from the stored number, so after a fallback the icon and the
  // popup show the cut really on the board.
  _currentCount = entry->count;
  const auto& picture = _gameStage->listData[static_cast<size_t>(GameData::JigsawSubIndex)];
  // A base scale of 1 leaves the spots exactly at the cut's offsets from the board's centre.
  board->Init(entry->sideScale, entry->data, 1, picture ? picture->img : nullptr);
  if (PuzzleCountButton* count = puzzleCountButton.Get()) count->SetIcon(_currentCount);
}

void JigsawPuzzleGameController::ResetPuzzle() {
  JigsawPuzzle* board = puzzle.Get();
  if (!board) return;
  // Init clears too, but InitPuzzle can return before reaching it; the old board would then stay
  // and Play would go on feeding its pieces.
  board->Clear();
  InitPuzzle();
  board->Play();
  // The last picture's ending left the picture shown; the new board follows the hint flag.
  board->ShowHint(GameData::IsJigsawHint());
}

void JigsawPuzzleGameController::SetBackButtonEnabled(bool enabled) {
  common::UIButton* back = backButton.Get();
  if (!back) return;
  back->interactable = enabled;
  // The device back key completes the back button by itself; it follows the button.
  if (auto* key = back->GetComponent<common::BackKey>()) key->SetEnabled(enabled);
}

void JigsawPuzzleGameController::SetCountAndHintInput(bool enabled) {
  // Neither control is required, so a scene with only one of them still has that one switched.
  if (HintToggle* hint = hintToggle.Get()) hint->SetInteractable(enabled);
  if (PuzzleCountButton* count = puzzleCountButton.Get()) count->SetInteractable(enabled);
}

// Locks or frees the back button, the hint and the side-bar holders together. The count button is
// left out on purpose, because pressing it is the way out of the tutorial.
void JigsawPuzzleGameController::TutorialOpenPopupState(bool on) {
  if (!on) {
    if (guide::HandGuideClick* hand = handGuide.Get()) hand->StopHandGuide();
  }
  if (GameObject* mask = tutorialMaskRoot.Get()) mask->SetActive(on);
  // Read by the delayed guide start in Start and by OnClickPuzzleCount, so both see at once that
  // the tutorial has ended.
  _tutorial = on;
  SetBackButtonEnabled(!on);
  if (HintToggle* hint = hintToggle.Get()) hint->SetInteractable(!on);
  if (JigsawPuzzle* board = puzzle.Get()) {
    for (const engine::Ref<JigsawHolder>& holder : board->sidebarHolders) {
      if (input::UserInput* input = holder ? holder->input.Get() : nullptr) input->SetEnabled(!on);
    }
  }
}

void JigsawPuzzleGameController::OnClickPuzzleCount() {
  AudioManager::Instance()->PlayEffect(common::UIButton::BUTTON_SOUND);
  // Ends the tutorial before the popup opens, which takes away the mask and the hand and unlocks
  // the other controls.
  if (_tutorial) TutorialOpenPopupState(false);
  engine::Ref<JigsawPuzzleGameController> self(this);
  if (PopupPuzzleCount* popup = popupPuzzleCount.Get()) {
    // The popup gets the count now in use and answers later, so the controller is looked up again
    // when the answer comes.
    popup->Open(_currentCount, [self](EPuzzleCount count) {
      if (JigsawPuzzleGameController* controller = self.Get()) controller->OnClosePopup(count);
    });
  }
}

void JigsawPuzzleGameController::OnClosePopup(EPuzzleCount count) {
  // Picking the count already in use keeps the board and its progress, and nothing changes once
  // the ending has begun.
  if (_endGame || count == EPuzzleCount::None || count == _currentCount) return;
  static constexpr std::array<const char*, PUZZLE_COUNT_CHOICES> NAMES = {"Piece6", "Piece9", "Piece16",
                                                                          "Piece25", "Piece36"};
  const int index = static_cast<int>(count);
  // Must come before the name is read, as it keeps the index within NAMES.
  if (index < 0 || index >= PUZZLE_COUNT_CHOICES) return;
  engine::Log::Info("!!>>> Set Puzzle Count : {0}", NAMES[static_cast<size_t>(index)]);
  // Stored before ResetPuzzle, because InitPuzzle reads the count back from GameData; the other
  // way round the old cut would be built again.
  GameData::SetPuzzleCount(index);
  AudioManager::Instance()->PlayEffect("eff_puzzle_success_02");
  // Keeps a second change from starting while this one plays; OnChangeAnimationEnded lifts the
  // lock.
  SetCountAndHintInput(false);
  if (engine::Animator* change = changeAnimation.Get()) {
    change->SetEnabled(true);
    change->Rebind();
  } else {
    // Without an animator no end event would come and the two controls would stay locked, so the
    // end is handled directly.
    OnChangeAnimationEnded();
  }
  ResetPuzzle();
}

void JigsawPuzzleGameController::OnChangeAnimationEnded() {
  if (engine::Animator* change = changeAnimation.Get()) change->SetEnabled(false);
  // The animation may finish after the ending has begun; the controls then stay locked.
  if (!_endGame) SetCountAndHintInput(true);
}

void JigsawPuzzleGameController::OnToggleHint(bool show) {
  AudioManager::Instance()->PlayEffect(common::UIButton::BUTTON_SOUND);
  if (JigsawPuzzle* board = puzzle.Get()) board->ShowHint(show);
}

void JigsawPuzzleGameController::OnActionEvent(EPuzzleEvent event) {
  AudioManager* audio = AudioManager::Instance();
  switch (event) {
    case EPuzzleEvent::Touch:
      audio->PlayEffect("eff_object_select_01");
      break;
    case EPuzzleEvent::Cancel:
      audio->PlayEffect("eff_object_put_01");
      break;
    case EPuzzleEvent::Correct:
      audio->PlayEffect("eff_puzzle_success_01");
      // A joy already running is left to finish, so pieces placed in quick succession do not
      // restart it. The line events below do the same.
      if (!_isCharacterJoy) StartJoy(JOY_SECONDS, true);
      break;
    case EPuzzleEvent::Wrong:
      audio->PlayEffect("eff_find_fail_01");
      // A wrong drop cuts a running joy short, with no test of _isCharacterJoy.
      StartIdle();
      break;
    case EPuzzleEvent::Question:
      break;
    case EPuzzleEvent::BingoLine1:
    case EPuzzleEvent::BingoLine2:
      audio->PlayEffect(event == EPuzzleEvent::BingoLine1 ? "eff_puzzle_success_02"
                                                          : "eff_puzzle_success_03");
      if (!_isCharacterJoy) StartJoy(JOY_SECONDS, true);
      break;
    case EPuzzleEvent::Success:
      audio->PlayEffect("eff_puzzle_success_04");
      // Not guarded like the others: the last piece starts its own joy even while a shorter one is
      // running.
      StartJoy(SUCCESS_JOY_SECONDS, false);
      _cEnding.Stop();
      // The handle is kept so that the back button can stop the ending halfway; the stop above
      // keeps two endings from running together.
      _cEnding = StartCoroutine(CEnding());
      break;
  }
}

}  // namespace tulvi::game::jigsaw
