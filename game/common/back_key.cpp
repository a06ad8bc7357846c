#include "game/common/back_key.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"

namespace tulvi::game::common {

void BackKey::Awake() {
  _uiButton = GetComponent<UIButton>();
}

void BackKey::OnEnable() {
  BtnBackKeys.push_back(_uiButton);
}

void BackKey::OnDisable() {
  // Searching from the end removes the latest entry of this button; std::next(it).base() turns the
  // reverse iterator into the forward one for the same element.
  auto it = std::find(BtnBackKeys.rbegin(), BtnBackKeys.rend(), _uiButton);
  if (it != BtnBackKeys.rend()) BtnBackKeys.erase(std::next(it).base());
}

void BackKey::Update() {
  if (!engine::Input::GetBackKeyUp()) return;
  // A transition under way owns the screen: a second back would leave its covering over the next scene.
  if (ScreenEffectManager* effects = ScreenEffectManager::InstanceIfExists()) {
    if (ScreenExtension* screen = effects->Extension.Get(); screen && screen->IsCovering()) return;
  }
  // Buttons destroyed without being disabled first drop out of the list here.
  std::erase_if(BtnBackKeys, [](const engine::Ref<UIButton>& b) { return !b.IsAlive(); });
  if (BtnBackKeys.empty() || BtnBackKeys.back() != _uiButton) return;
  const int64_t frame = engine::Time::FrameCount();
  if (_handledFrame == frame) return;
  _handledFrame = frame;
  if (swallow) return;
  if (UIButton* button = _uiButton.Get()) button->OnComplete();
}

}  // namespace tulvi::game::common
