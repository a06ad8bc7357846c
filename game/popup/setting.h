#pragma once
// Setting: the settings panel, a column of buttons: vibration on/off (button 2), the privacy policy
// (button 3) and the advertising-consent settings (button 4, shown only when the platform requires it).
// The privacy and consent buttons lead out of the app, so their callbacks run only once a grown-up has
// passed the parental gate. The panel grows around the column.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Setting : public PopupBase {
 public:
  static constexpr const char* VIBRATION_ON_ICON = "PopupResources/Icon/image_vibration_on";
  static constexpr const char* VIBRATION_OFF_ICON = "PopupResources/Icon/image_vibration_off";
  static constexpr const char* BUTTON_ON = "PopupResources/popup/common_button";
  static constexpr const char* BUTTON_OFF = "PopupResources/popup/common_button_off";

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> privacyImage;
  engine::Ref<engine::Image> vibratorImage;
  engine::Ref<engine::Text> privacyText;
  engine::Ref<engine::Text> vibratorText;
  engine::Ref<engine::Text> gdprSettingText;
  engine::Ref<common::UIButton> privacyButton;
  engine::Ref<common::UIButton> vibratorButton;
  engine::Ref<common::UIButton> gdprSettingButton;
  engine::Ref<engine::GameObject> GdprSettingButtonRoot;
  // The column of buttons.
  engine::Ref<engine::RectTransform> buttonsRectTr;

  void SetPrivacySprite(engine::SpritePtr sprite);
  void SetVibratorSprite(engine::SpritePtr sprite);
  // Shows the stored vibration option: the "on" or "off" icon and button. With the option on and
  // useVibration, the device vibrates once.
  void ChangeVibratorSprite(bool useVibration);
  void GdprSettingButtonSetActive(bool active);

  // Panel (buttons w + 92, buttons h + 192).
  void ResetPadding() override;
  void SetButton2Text(const std::string& text) override;
  void SetButton3Text(const std::string& text) override;
  void SetButton4Text(const std::string& text) override;
  void AddListenerButton2(PopupCallback callback) override;
  // Behind the parental gate.
  void AddListenerButton3(PopupCallback callback) override;
  // Behind the parental gate.
  void AddListenerButton4(PopupCallback callback) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Adds to button's completion a listener that opens the parental gate and calls callback once it is
  // passed.
  void AddGatedListener(common::UIButton* button, PopupCallback callback);
};

}  // namespace tulvi::game::popup
