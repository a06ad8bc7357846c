/*
 * Drives a message strip from creation to its own destruction. Awake finds the parts and applies
 * the defaults from Define, the chained setters override them, Build marks the toast ready, and
 * Show sets the text and starts FadeOut. Durations are read when the sequence is built, so they
 * must be set before Show.
 */
#include "game/popup/toast.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/component_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_tweens.h"
#include "game/popup/define.h"

namespace tulvi::game::popup {

using engine::Log;

void Toast::Awake() {
  _background = GetGameObject()->GetComponent<engine::Image>();
  _msgText = GetGameObject()->GetComponentInChildren<engine::Text>(true);
  SetBackgroundColor(Define::TOAST_BACKGROUND_COLOR.ToColor());
  SetTextColor(Define::TOAST_TEXT_COLOR.ToColor());
  SetFontSize(Define::TOAST_FONT_SIZE);
  _showDuration = Define::TOAST_DURATION;
  _fadeOutDuration = Define::TOAST_FADEOUT_DURATION;
}

Toast* Toast::SetBackgroundColor(const engine::Color& color) {
  if (engine::Image* image = _background.Get()) image->SetColor(color);
  return this;
}

Toast* Toast::SetTextColor(const engine::Color& color) {
  if (engine::Text* text = _msgText.Get()) text->SetColor(color);
  return this;
}

Toast* Toast::SetFontSize(int size) {
  if (engine::Text* text = _msgText.Get()) text->SetFontSize(size);
  return this;
}

Toast* Toast::SetDuration(float duration) {
  _showDuration = duration;
  return this;
}

Toast* Toast::SetFadeOutDuration(float duration) {
  _fadeOutDuration = duration;
  return this;
}

void Toast::Build() {
  // Without both parts the toast stays unbuilt; a second Build changes nothing and just warns.
  if (!_background.IsAlive() || !_msgText.IsAlive()) {
    Log::Warning("Toast 생성에 실패 했습니다.");
    return;
  }
  if (_isInit) Log::Warning("이미 생성되었습니다.");
  _isInit = true;
}

void Toast::Show(const std::string& message, std::function<void()> endCallback) {
  // This is a warning, not a stop: the message is still set and the fade still starts.
  if (!_isInit) Log::Warning("Toast를 생성후 호출하세요.");
  if (engine::Text* text = _msgText.Get()) text->SetText(message);
  Log::Info("show toast");
  FadeOut(_showDuration, std::move(endCallback));
}

void Toast::Show(const std::string& message, float duration, std::function<void()> endCallback) {
  // The duration is stored, so a later Show without one uses it too.
  _showDuration = duration;
  Show(message, std::move(endCallback));
}

void Toast::FadeOut(float wait, std::function<void()> action) {
  engine::Ref<Toast> self(this);
  auto sequence = engine::TweenManager::Default().NewSequence().AppendInterval(wait);
  engine::Image* background = _background.Get();
  engine::Text* text = _msgText.Get();
  if (background) sequence.Append(engine::DOFade(*background, 0, _fadeOutDuration));
  if (text) {
    // The text fades alongside the background; with no background there is no fade to join, so it
    // follows the wait directly. A wait of 1.5 and a fade of 0.5 end at 2 seconds.
    if (background) {
      sequence.Join(engine::DOFade(*text, 0, _fadeOutDuration));
    } else {
      sequence.Append(engine::DOFade(*text, 0, _fadeOutDuration));
    }
  }
  sequence.AppendCallback([self, action = std::move(action)] {
    // The callback runs while the toast may still exist; the reference is checked afterwards in
    // case the callback destroyed it.
    if (action) action();
    if (Toast* toast = self.Get()) Destroy(toast->GetGameObject());
  });
  sequence.SetTarget(engine::TargetOf(*this));
}

}  // namespace tulvi::game::popup
