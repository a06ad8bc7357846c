/*
 * Wraps the shared managers for screen effects, texts, sound and adverts in stateless static
 * calls, so the menu screens need not know them. Steps that use the transition front-end fetch it
 * anew and do nothing when it is missing.
 */
#include "game/menu/menu_screen.h"

#include <algorithm>
#include <utility>

#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/core/game_object.h"
#include "game/common/audio_manager.h"
#include "game/common/back_key.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/admob_controller.h"

namespace tulvi::game::menu {

common::ScreenExtension* MenuScreen::Screen() {
  return common::ScreenEffectManager::Instance()->Extension.Get();
}

bool MenuScreen::IsLoadingSpriteShowing() {
  common::ScreenExtension* screen = Screen();
  return screen && screen->IsLoadingSpriteActive();
}

void MenuScreen::FadeIn() {
  // The call fades the white layer out, and that is what brings the screen into view.
  if (common::ScreenExtension* screen = Screen()) screen->FadeOut({}, {});
}

void MenuScreen::HideLoadingSprite() {
  if (common::ScreenExtension* screen = Screen()) screen->HideLoadingSprite(0);
}

void MenuScreen::SetTouchBlock(bool block) {
  common::ScreenEffectManager::Instance()->SetTouchable(block);
}

std::string MenuScreen::Text(std::string_view key) {
  return localize::LocalizeResourceManager::Instance()->GetStringByKey(key);
}

void MenuScreen::LeaveThroughInterstitial(engine::Action then) {
  common::AudioManager::Instance()->StopAll();
  native::AdmobController::ShowInterstitialAds(std::move(then));
}

void MenuScreen::SetButtonEnabled(common::UIButton* button, bool enabled) {
  if (!button) return;
  button->SetEnabled(enabled);
  // Not every button has a back key, so a missing one is normal.
  if (auto* backKey = button->GetComponent<common::BackKey>()) backKey->SetEnabled(enabled);
}

void MenuScreen::ScrollTo(engine::ScrollRect* list, float x) {
  if (!list) return;
  // Layout comes first, because a normalised position depends on the content's current size. An x
  // of 1.3 is clamped to 1.
  engine::UISystem::UpdateCanvases();
  list->SetNormalizedPosition({0, 1});
  list->SetHorizontalNormalizedPosition(std::clamp(x, 0.0f, 1.0f));
}

}  // namespace tulvi::game::menu
