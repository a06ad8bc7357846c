#pragma once
// SimpleOneButton: a message and one button (notices, the exit question). The panel grows around the
// title; the button sits at the bottom and grows around its label.
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class SimpleOneButton : public PopupBase {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<common::UIButton> confirmButton;

  // Panel (title w + 260, title h + b + 162); title 67 below the top; button at the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& text) override;
  void AddListenerButton1(PopupCallback callback) override;
  void SetButton1Text(const std::string& text) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace tulvi::game::popup
