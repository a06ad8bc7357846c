#pragma once
// InputField: a text box. Clicking it (or selecting it) focuses it: typed text (the input system's text
// of each frame) is appended within the character limit and the content type, Backspace removes the last
// character, Return ends editing (or adds a line in a multi-line field), Escape ends editing and restores
// the text it started with, and clicking elsewhere ends editing. onValueChanged follows every change;
// onEndEdit fires when editing ends. While focused it asks the platform for text entry (the on-screen
// keyboard on a device).
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace tulvi::engine {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  enum class EContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
  enum class ELineType { SingleLine, MultiLineSubmit, MultiLineNewline };

  EContentType contentType = EContentType::Standard;
  ELineType lineType = ELineType::SingleLine;
  // Characters (code points) at most; 0 for no limit.
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return _text; }
  // Replaces the text (cut to the limit; not checked against the content type, as a caller's value) and
  // notifies onValueChanged when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  // The label that shows the text, and the graphic shown while the text is empty.
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* t);
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* g);

  bool IsFocused() const { return _focused; }
  void ActivateInputField();
  void DeactivateInputField();

  // Whether a character may be appended to text (the content type's rule).
  bool IsValidCharacter(const std::string& text, uint32_t codePoint) const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnUpdateSelected() override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Append(const std::string& utf8);
  void Backspace();
  void EndEdit(bool restore);
  void Refresh();

  std::string _text;
  std::string _textAtFocus;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  bool _focused = false;
};

}  // namespace tulvi::engine
