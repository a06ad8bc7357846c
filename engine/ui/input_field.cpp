/*
 * Keeps a text box's string and drives its editing session. Typed characters pass through Append,
 * which filters them, while Backspace and outside callers supply whole strings; all of them end in
 * Set, the one place that stores the text, redraws and notifies. A session opens in
 * ActivateInputField and closes in EndEdit, and _focused makes repeated calls to either harmless.
 * Selection and focus call into each other, so that flag changes before anything else is told.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"

namespace tulvi::engine {
namespace {

// s cut to at most limit code points (0 or less: no limit).
std::string CutTo(std::string s, int limit) {
  if (limit <= 0) return s;
  return std::string(Utf8::Prefix(s, static_cast<size_t>(limit)));
}

}  // namespace

void InputField::SetTextComponent(Text* t) {
  _textComponent = t;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
  _placeholder = g;
  Refresh();
}

void InputField::SetText(std::string text) {
  Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify) {
  text = CutTo(std::move(text), characterLimit);
  if (lineType == ELineType::SingleLine) std::erase(text, '\n');
  // An unchanged text stops here, so listeners hear only real changes. Refresh runs before the
  // event, so a listener already finds the label and placeholder up to date.
  if (text == _text) return;
  _text = std::move(text);
  Refresh();
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::Refresh() {
  if (Text* t = _textComponent.Get()) {
    t->supportRichText = false;
    t->SetText(_text);
  }
  if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

bool InputField::IsValidCharacter(const std::string& text, uint32_t c) const {
  // Newline is decided by the line type before the control-character test, which would otherwise
  // reject it (0x0A is below 0x20).
  if (c == '\n') return lineType == ELineType::MultiLineNewline;
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case EContentType::IntegerNumber:
      return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    case EContentType::DecimalNumber:
      return (c >= '0' && c <= '9') || (c == '-' && text.empty()) ||
             (c == '.' && text.find('.') == std::string::npos);
    case EContentType::Alphanumeric:
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case EContentType::Standard:
    default:
      return true;
  }
}

void InputField::Append(const std::string& utf8) {
  std::string text = _text;
  for (size_t i = 0; i < utf8.size();) {
    const size_t len = Utf8::LengthAt(utf8, i);
    const uint32_t cp = Utf8::Decode(utf8, i, len);
    // Each character is checked against the text built so far, so "1.2.3" typed into an empty
    // decimal field becomes "1.23". The single Set afterwards raises at most one change event for
    // the whole batch.
    if (IsValidCharacter(text, cp) &&
        (characterLimit <= 0 || Utf8::CodePoints(text) < static_cast<size_t>(characterLimit)))
      text += utf8.substr(i, len);
    i += len;
  }
  Set(std::move(text), true);
}

void InputField::Backspace() {
  if (_text.empty()) return;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so the two bytes C3 A9
  // go together and no broken sequence remains.
  size_t start = _text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) --start;
  Set(_text.substr(0, start), true);
}

void InputField::ActivateInputField() {
  if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
  _focused = true;
  _textAtFocus = _text;
  if (InputSystem* in = InputSystem::Current()) in->SetTextInputActive(true);
  if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() != GetGameObject())
    es->SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
  EndEdit(false);
}

void InputField::EndEdit(bool restore) {
  if (!_focused) return;
  _focused = false;
  if (InputSystem* in = InputSystem::Current()) in->SetTextInputActive(false);
  // Restoring notifies too, so onValueChanged comes before onEndEdit when the text differs.
  if (restore) Set(_textAtFocus, true);
  onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != EPointerButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  ActivateInputField();
}

void InputField::OnDeselect() {
  EndEdit(false);
  Selectable::OnDeselect();
}

void InputField::OnDisable() {
  EndEdit(false);
  Selectable::OnDisable();
}

void InputField::OnUpdateSelected() {
  if (!_focused) return;
  if (Input::GetKeyDown(EKeyCode::Escape)) {
    EndEdit(true);
    // Leaving here drops text typed in the same frame, which would otherwise be appended after the
    // restore.
    return;
  }
  const std::string typed = Input::InputString();
  if (!typed.empty()) Append(typed);
  if (Input::GetKeyDown(EKeyCode::Backspace)) Backspace();
  if (Input::GetKeyDown(EKeyCode::Return) || Input::GetKeyDown(EKeyCode::KeypadEnter)) {
    if (lineType == ELineType::MultiLineNewline) {
      Append("\n");
    } else {
      EndEdit(false);
      // An onEndEdit listener may have selected another object, so the selection is cleared only
      // if it is still this one.
      if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject())
        es->SetSelectedGameObject(nullptr);
    }
  }
}

}  // namespace tulvi::engine
