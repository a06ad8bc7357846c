#pragma once
// Advertisement: a picture advertising another app, a heading and one button (to the store page). The
// picture keeps its own pixel size; the button sits across its bottom edge.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class Advertisement : public PopupBase {
 public:
  engine::Ref<engine::Image> advertisementImage;
  engine::Ref<engine::Text> confirmText;
  engine::Ref<engine::Text> titleText;
  engine::Ref<common::UIButton> confirmButton;
  // A larger picture is shrunk to fit (keeping its shape); zero: its own size always.
  engine::Vector2 maxPictureSize{0, 0};
  // Shown instead of a picture that could not be loaded.
  engine::SpritePtr placeholderSprite;

  // The heading above the picture.
  void SetPopUpTitle(const std::string& text);
  void ResetPadding() override;
  // The advertised picture at its own pixel size; null shows the placeholder (or, without one, keeps the
  // frame's size and shows no picture).
  void SetSprite(engine::SpritePtr sprite) override;
  void AddListenerButton1(PopupCallback callback) override;
  void SetButton1Text(const std::string& text) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace tulvi::game::popup
