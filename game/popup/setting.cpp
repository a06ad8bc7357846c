/*
 * Sizes the settings panel around its buttons, shows the vibration state and wires the buttons.
 * Button numbers map to 2 for vibration, 3 for privacy and 4 for GDPR. Vibration reports straight
 * to its callback, while the other two go through AddGatedListener, which opens the parental gate
 * first.
 */
#include "game/popup/setting.h"

#include "engine/io/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/popup/parent_gate.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

using engine::Resources;
using engine::Sprite;

void Setting::Awake() {
  ResetPadding();
}

void Setting::Update() {
  if (isUpdateRefresh) ResetPadding();
}

// Adds 46 on each side and 104 + 88 in height: buttons measuring 600 x 400 give a panel of 692 x
// 592.
void Setting::ResetPadding() {
  const engine::Vector2 buttons = PopupLayout::MeasuredSize(buttonsRectTr.Get());
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()),
                       {buttons.x + 46 + 46, buttons.y + 104 + 88});
}

void Setting::SetPrivacySprite(engine::SpritePtr sprite) {
  if (auto* image = privacyImage.Get()) image->SetSprite(std::move(sprite));
}

void Setting::SetVibratorSprite(engine::SpritePtr sprite) {
  if (auto* image = vibratorImage.Get()) image->SetSprite(std::move(sprite));
}

// The pictures follow the stored setting, not the argument, so save a new setting before calling
// this. useVibration only asks for a sample buzz, which is played when vibration is on.
void Setting::ChangeVibratorSprite(bool useVibration) {
  const bool on = common::GameData::IsVibratorOn();
  SetVibratorSprite(Resources::Load<Sprite>(on ? VIBRATION_ON_ICON : VIBRATION_OFF_ICON));
  if (auto* button = vibratorButton.Get())
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
      image->SetSprite(Resources::Load<Sprite>(on ? BUTTON_ON : BUTTON_OFF));
  if (on && useVibration) native::NativeManager::NativeBridge()->VibratorEffect();
}

void Setting::GdprSettingButtonSetActive(bool active) {
  if (auto* root = GdprSettingButtonRoot.Get()) root->SetActive(active);
}

void Setting::SetButton2Text(const std::string& text) {
  if (auto* t = vibratorText.Get()) t->SetText(text);
}

void Setting::SetButton3Text(const std::string& text) {
  if (auto* t = privacyText.Get()) t->SetText(text);
}

void Setting::SetButton4Text(const std::string& text) {
  if (auto* t = gdprSettingText.Get()) t->SetText(text);
}

void Setting::AddListenerButton2(PopupCallback callback) {
  AddCompletionListener(vibratorButton.Get(), std::move(callback));
}

void Setting::AddListenerButton3(PopupCallback callback) {
  AddGatedListener(privacyButton.Get(), std::move(callback));
}

void Setting::AddListenerButton4(PopupCallback callback) {
  AddGatedListener(gdprSettingButton.Get(), std::move(callback));
}

void Setting::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

// Does nothing without a button or a callback. The callback is copied into each gate instead of
// moved, because the button can be pressed again.
void Setting::AddGatedListener(common::UIButton* button, PopupCallback callback) {
  if (!button || !callback) return;
  engine::Ref<Setting> self(this);
  button->onComplete.AddListener(this, [self, callback = std::move(callback)] {
    // On the settings' own track only when they come back after the gate; otherwise in front of them.
    const int track = self->canRewind ? self->trackNumber : -1;
    ParentGate::Open(
        [self, callback] {
          // The settings may be gone by the time the gate is passed; the callback is then dropped.
          if (Setting* setting = self.Get()) callback(setting);
        },
        {.track = track});
  });
}

}  // namespace tulvi::game::popup
