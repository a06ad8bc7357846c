#pragma once
// Home: a character picture above a title, a sub-title and one button (leaving for the main screen). The
// panel grows around the picture and both texts; the button sits at the bottom.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Home : public PopupBase {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> titleImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> subTitleText;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<common::UIButton> confirmButton;
  // A larger icon is shrunk to fit (keeping its shape); zero: its own size always.
  engine::Vector2 maxIconSize{0, 0};
  // Gap between the title and the sub-title, canvas units.
  float textInterval = 16;

  // Panel (title w + 260, title h + icon h + 204 + textInterval + sub-title h + b); icon 67 below the
  // top, title 42 below the icon, sub-title textInterval below the title; button at the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& text) override;
  void SetSubTitleText(const std::string& text) override;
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
  engine::Ref<engine::RectTransform> _subTitleRect;
  engine::Ref<engine::RectTransform> _buttonRect;
};

}  // namespace tulvi::game::popup
