#pragma once
// ReviewInput: a title, a text box of at most five lines with a "n/200" counter, and a send button that
// is enabled only while the box holds more than white space. The panel grows around the title and the box.
#include <string>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class ReviewInput : public PopupBase {
 public:
  static constexpr int LIMITED_INPUT_TEXT_LEN = 200;
  static constexpr int FORCE_NEWLINE_LIMIT = 5;

  engine::Ref<engine::Image> backgroundImage;
  // The send button's image.
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> confirmText;
  // The "n/200" counter.
  engine::Ref<engine::Text> textLimitText;
  engine::Ref<engine::Text> placeholderText;
  engine::SpritePtr activeButtonSprite;
  engine::SpritePtr inactiveButtonSprite;
  engine::Ref<common::UIButton> confirmButton;
  engine::Ref<engine::InputField> contentsInput;

  void SetPlaceholderText(const std::string& text);
  // The send button's interactable flag, label colour and picture.
  void SetTouchableSendButton(bool enable);
  // Undoes a change that makes more than FORCE_NEWLINE_LIMIT lines.
  void OnInputTextChanged(const std::string& value);

  // Panel (input w + 120, title h + b + 162 + input h); title 67 below the top, the box 20 below the
  // title; button at the bottom.
  void ResetPadding() override;
  void SetTitleText(const std::string& text) override;
  // The callback finds the typed text in inputText.
  void AddListenerButton1(PopupCallback callback) override;
  void SetButton1Text(const std::string& text) override;
  void SetExitButton(PopupCallback callback) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  std::string _prevInputFieldValue;
};

}  // namespace tulvi::game::popup
