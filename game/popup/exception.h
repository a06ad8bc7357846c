#pragma once
// Exception: an icon above a message and one button (no connection, a failed request, a service notice).
// The panel grows around the icon and the title; the button sits at the bottom.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Exception : public PopupBase {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> titleImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<common::UIButton> confirmButton;
  // A larger icon is shrunk to fit (keeping its shape); zero: its own size always.
  engine::Vector2 maxIconSize{0, 0};

  // Panel (title w + 260, title h + icon h + 204 + b); icon 67 below the top, title 42 below the icon;
  // button at the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& text) override;
  // The icon, at its own pixel size.
  void SetSprite(engine::SpritePtr sprite) override;
  void AddListenerButton1(PopupCallback callback) override;
  void SetButton1Text(const std::string& text) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _iconRect;
  engine::Ref<engine::RectTransform> _titleRect;
  engine::Ref<engine::RectTransform> _buttonRect;
};

}  // namespace tulvi::game::popup
