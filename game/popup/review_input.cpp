/*
 * Collects a short written text and offers it for sending, with a panel sized around the title and
 * the box. Update polls the box to refresh the counter and to switch the send button when the text
 * turns blank or stops being so, while a change listener restores the last accepted text when
 * there are too many lines. Sending copies the text into inputText before the caller's callback
 * runs.
 */
#include "game/popup/review_input.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/define.h"
#include "game/popup/popup_layout.h"

namespace tulvi::game::popup {

namespace {

// An empty text is blank too, since all_of holds for an empty range. Only ASCII white space is
// recognised.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a three-byte Korean
// syllable adds 1 to the counter, not 3.
int CodePoints(const std::string& text) {
  return static_cast<int>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void ReviewInput::Awake() {
  ResetPadding();
  if (engine::InputField* field = contentsInput.Get())
    field->onValueChanged.AddListener(this, [this](const std::string& value) { OnInputTextChanged(value); });
}

void ReviewInput::Start() {
  PopupBase::Start();
  // Brings flag, label colour and picture into agreement before Update begins, because Update
  // looks at the flag alone to decide whether anything has to change.
  SetTouchableSendButton(false);
}

void ReviewInput::Update() {
  if (isUpdateRefresh) ResetPadding();
  engine::InputField* field = contentsInput.Get();
  const std::string text = field ? field->GetText() : std::string();
  if (engine::Text* counter = textLimitText.Get())
    counter->SetText(fmt::format("{0}/{1}", CodePoints(text), LIMITED_INPUT_TEXT_LEN));
  common::UIButton* button = confirmButton.Get();
  if (!button) return;
  const bool blank = IsBlank(text);
  // Acts only when the flag and the text disagree, so colour and sprite are not rewritten every
  // frame.
  if (blank && button->interactable) SetTouchableSendButton(false);
  if (!blank && !button->interactable) SetTouchableSendButton(true);
}

void ReviewInput::ResetPadding() {
  auto* title = PopupLayout::RectOf(titleText.Get());
  auto* input = PopupLayout::RectOf(contentsInput.Get());
  auto* button = PopupLayout::RectOf(confirmButton.Get());
  const engine::Vector2 t = PopupLayout::MeasuredSize(title);
  const engine::Vector2 box = input ? input->Size() : engine::Vector2{0, 0};
  const float b = PopupLayout::FitButtonToLabel(button, PopupLayout::RectOf(confirmText.Get()));
  // The 162 is 67 above the title, 20 between title and box, 53 under the button and the remaining
  // 22 between box and button. A title 40 high, a 600x300 box and a button 100 high give a 720x602
  // panel with the box at -127.
  const engine::Vector2 panel{box.x + 120, t.y + b + 162 + box.y};
  PopupLayout::SetSize(PopupLayout::RectOf(backgroundImage.Get()), panel);
  PopupLayout::SetY(title, -67);
  PopupLayout::SetY(input, -67 - t.y - 20);
  PopupLayout::PlaceButtonAtBottom(button, panel.y, b);
}

void ReviewInput::SetPlaceholderText(const std::string& text) {
  if (engine::Text* t = placeholderText.Get()) t->SetText(text);
}

void ReviewInput::SetTouchableSendButton(bool enable) {
  if (common::UIButton* button = confirmButton.Get()) button->interactable = enable;
  if (engine::Text* label = confirmText.Get())
    label->SetColor((enable ? Define::ACTIVE_TEXT_COLOR : Define::INACTIVE_TEXT_COLOR).ToColor());
  if (engine::Image* image = buttonImage.Get())
    image->SetSprite(enable ? activeButtonSprite : inactiveButtonSprite);
}

void ReviewInput::OnInputTextChanged(const std::string& value) {
  // Counts typed newlines, not wrapped lines: five newlines make six lines and are rejected.
  const auto lines = std::count(value.begin(), value.end(), '\n') + 1;
  if (lines > FORCE_NEWLINE_LIMIT) {
    // The stored text is within the limit, starting out empty, so if restoring it reports another
    // change, that call passes and the recursion ends.
    if (engine::InputField* field = contentsInput.Get()) field->SetText(_prevInputFieldValue);
    return;
  }
  _prevInputFieldValue = value;
}

void ReviewInput::SetTitleText(const std::string& text) {
  if (engine::Text* t = titleText.Get()) t->SetText(text);
}

void ReviewInput::AddListenerButton1(PopupCallback callback) {
  common::UIButton* button = confirmButton.Get();
  // An empty callback registers nothing, so inputText is then not filled on a press.
  if (!button || !callback) return;
  button->onComplete.AddListener(this, [this, callback = std::move(callback)] {
    if (engine::InputField* field = contentsInput.Get()) inputText = field->GetText();
    callback(this);
  });
}

void ReviewInput::SetButton1Text(const std::string& text) {
  if (engine::Text* t = confirmText.Get()) t->SetText(text);
}

void ReviewInput::SetExitButton(PopupCallback callback) {
  AddCompletionListener(exitButton.Get(), std::move(callback));
}

}  // namespace tulvi::game::popup
