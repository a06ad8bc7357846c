/*
 * Drives the mode screen from first display to departure. The buttons start locked; Start frees
 * them at once or hands over to a tutorial coroutine that frees only the single-game button. A tap
 * is handled in two steps: the release handler decides whether the block screen stays up, and the
 * completion handler locks the buttons, records the chosen mode in GameData and leaves. The scene
 * that follows gets its settings through GameData, so they are written before the move begins.
 */
#include "game/menu/vs_mode_ui_controller.h"

#include <charconv>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "fmt/format.h"
#include "game/common/audio_manager.h"
#include "game/common/game_data.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/guide/hand_guide_click.h"
#include "game/menu/menu_screen.h"

namespace tulvi::game::menu {

using common::GameData;

void VSModeUIController::Awake() {
  BaseUIController::Awake();
  // Locked until Start has chosen between the normal opening and the tutorial, so no tap can start
  // a scene change before that.
  SetButtonEnabled(false);
}

void VSModeUIController::OnEnable() {
  if (common::UIButton* single = btnSingleMode.Get()) {
    // The returned ids are kept because OnDisable needs them to remove exactly these listeners;
    // without that pairing, disabling and enabling the screen again would run each handler twice
    // per tap.
    _singleComplete = single->onComplete.AddListener([this] { OnSingleCompleted(); });
    _singleRelease = single->onRelease.AddListener([this] { OnSingleReleased(); });
  }
  if (common::UIButton* vs = btnVSMode.Get()) {
    _vsRelease = vs->onRelease.AddListener([this] { OnVsReleased(); });
    _vsComplete = vs->onComplete.AddListener([this] { OnVsCompleted(); });
  }
}

void VSModeUIController::OnDisable() {
  if (common::UIButton* single = btnSingleMode.Get()) {
    single->onComplete.RemoveListener(_singleComplete);
    single->onRelease.RemoveListener(_singleRelease);
  }
  if (common::UIButton* vs = btnVSMode.Get()) {
    vs->onComplete.RemoveListener(_vsComplete);
    vs->onRelease.RemoveListener(_vsRelease);
  }
}

void VSModeUIController::Start() {
  if (MenuScreen::IsLoadingSpriteShowing()) {
    if (common::ScreenExtension* screen = MenuScreen::Screen()) screen->HideLoadingSprite(LOADING_HOLD);
  }
  if (GameData::IsWrongPicModeTutorial()) {
    // On this path the buttons stay locked and the block screen is left as it is; the coroutine
    // changes both later.
    StartCoroutine(CTutorial());
  } else {
    SetButtonEnabled(true);
    ShowBlockScreen(false);
  }
  RefreshCounts();
  if (engine::Text* header = txtSingleHeader.Get()) header->SetText(MenuScreen::Text("single_game"));
  if (engine::Text* header = txtVsHeader.Get()) header->SetText(MenuScreen::Text("vs_game"));
  if (engine::Dropdown* list = dropdown.Get())
    list->onValueChanged.AddListener(this, [this](int index) { DropDownIndex(index); });
  if (engine::Button* apply = button.Get()) apply->onClick.AddListener(this, [this] { SetStage(); });
  common::AudioManager::Instance()->PlayBGM("bgm_find_wrong", true, 1.0f);
}

engine::Task VSModeUIController::CTutorial() {
  co_await engine::WaitForSeconds(TUTORIAL_DELAY);
  if (engine::GameObject* tutorial = objTutorial.Get()) tutorial->SetActive(true);
  // Only this button is freed: back and versus keep the lock set in Awake, which leaves the single
  // game as the one choice.
  MenuScreen::SetButtonEnabled(btnSingleMode.Get(), true);
  engine::SpriteRenderer* mask = sprMaskBackground.Get();
  if (mask) {
    // The fade can outlast the screen, so its callback holds a Ref and resolves it again instead
    // of capturing this. If the screen has gone, it returns before the tutorial is marked done.
    engine::Ref<VSModeUIController> self(this);
    engine::DOFade(*mask, MASK_ALPHA, MASK_FADE_DURATION).OnComplete([self] {
      VSModeUIController* screen = self.Get();
      if (!screen) return;
      GameData::DoneWrongPicModeTutorial();
      if (guide::HandGuideClick* hand = screen->handGuideClick.Get()) hand->StartHandGuide(0);
      screen->ShowBlockScreen(false);
    });
  } else {
    // With no mask there is no fade to wait for, so the tutorial ends here directly.
    GameData::DoneWrongPicModeTutorial();
    ShowBlockScreen(false);
  }
}

void VSModeUIController::RefreshCounts() {
  // The totals are literals and the count is not clamped: a count of 3 reads "3/6".
  if (engine::Text* single = txtSingleCount.Get()) single->SetText(fmt::format("{0}/6", GameData::GetSingleCount()));
  if (engine::Text* vs = txtVsCount.Get()) vs->SetText(fmt::format("{0}/120", GameData::GetVsCount()));
}

void VSModeUIController::ShowBlockScreen(bool show) {
  if (engine::GameObject* block = imgBlockScreen.Get()) block->SetActive(show);
}

void VSModeUIController::SetButtonEnabled(bool enabled) {
  for (common::UIButton* b : {btnBack.Get(), btnSingleMode.Get(), btnVSMode.Get()}) {
    MenuScreen::SetButtonEnabled(b, enabled);
  }
}

void VSModeUIController::OnSingleCompleted() {
  ShowBlockScreen(true);
  SetButtonEnabled(false);
  GameData::SpotGameMode = GameData::ESpotMode::Single;
  OpenScene(GameData::EScene::Category);
}

void VSModeUIController::OnSingleReleased() {
  common::UIButton* single = btnSingleMode.Get();
  // A release outside the button, or a missing button, lifts the block so the child can choose
  // again; a release inside keeps it up for the completion handler.
  ShowBlockScreen(single && single->IsEnter());
}

void VSModeUIController::OnVsReleased() {
  common::UIButton* vs = btnVSMode.Get();
  const bool inside = vs && vs->IsEnter();
  if (inside) MenuScreen::SetTouchBlock(true);
  ShowBlockScreen(inside);
}

int VSModeUIController::DrawOpponent(int exclude) {
  // Drawing again on a match keeps the other characters equally likely, where shifting to a
  // neighbour would favour one. With exclude 2, draws of 2, 2, 0 return 0. The loop needs at least
  // one character besides the excluded one to end.
  int index = engine::Random::Range(0, GameData::CHARACTER_COUNT);
  while (index == exclude) index = engine::Random::Range(0, GameData::CHARACTER_COUNT);
  return index;
}

void VSModeUIController::OnVsCompleted() {
  ShowBlockScreen(true);
  SetButtonEnabled(false);
  GameData::SpotGameMode = GameData::ESpotMode::VSMode;
  GameData::AiBotIndex = DrawOpponent(GameData::GetCharacterIndex());
  // The callback captures nothing, so it does not depend on this screen still existing when it
  // runs.
  MenuScreen::LeaveThroughInterstitial([] {
    common::Util::Instance()->MoveToScene(GameData::EScene::WrongPicture, common::Util::ELoadingType::SpriteLoading);
  });
}

void VSModeUIController::DropDownIndex(int index) {
  // The cast is unchecked, so the dropdown's options must stand in the order of the EAiStep
  // values.
  GameData::eAiSTep = static_cast<GameData::EAiStep>(index);
}

void VSModeUIController::SetStage() {
  engine::InputField* field = inputField.Get();
  if (!field) return;
  const std::string& text = field->GetText();
  int count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The whole text must be one number that fits an int: "12a" stops before the end, "99999999999"
  // is out of range, and both leave the stored count untouched.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
  // A negative count of wins would build an empty versus board.
  if (count < 0) return;
  GameData::SetVsCount(count);
  RefreshCounts();
}

}  // namespace tulvi::game::menu
