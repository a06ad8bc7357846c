#pragma once
// PrivacyPolicy: the consent notice. Its title, text and button caption are rich text whose links open in
// the web view when tapped (shown in linkColor), behind the parental gate like every way out of the app.
// Fixed layout.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class PrivacyPolicy : public PopupBase {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> subTitleText;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<common::UIButton> confirmButton;
  // Links of the texts are shown in this colour unless they carry their own; alpha 0 leaves them as written.
  engine::Color linkColor{0, 0, 0, 0};

  void SetTitleText(const std::string& text) override;
  // Also lays the text out at once, so its links can be hit in the same frame.
  void SetSubTitleText(const std::string& text) override;
  void AddListenerButton1(PopupCallback callback) override;
  void SetButton1Text(const std::string& text) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Start() override;
};

}  // namespace tulvi::game::popup
