#pragma once
// Dropdown: a choice list. Its caption shows the chosen option; a click opens a list of every option
// below it, drawn above the rest of the UI (its own canvas with a high sorting order), with the chosen one
// marked; clicking an option chooses it and closes the list, and a click anywhere else closes it too.
// The list scrolls when it has more than maxVisibleItems options.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace tulvi::engine {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    SpritePtr image;
  };

  std::vector<OptionData> options;
  Event<int> onValueChanged;
  // Look of the list (canvas units and colours); the item height 0 takes the dropdown's own height.
  float itemHeight = 0;
  int maxVisibleItems = 6;
  Color listColor{1, 1, 1, 1};
  Color itemHighlightColor{0.85f, 0.9f, 1, 1};
  Color itemTextColor{0.1f, 0.1f, 0.1f, 1};

  int Value() const { return _value; }
  // Clamped to the options; notifies when it changes.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }

  Text* CaptionText() const { return _caption.Get(); }
  void SetCaptionText(Text* t);

  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Shows the chosen option in the caption (after editing options).
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return _list.IsAlive(); }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int v, bool notify);

  int _value = 0;
  Ref<Text> _caption;
  Ref<GameObject> _list;
  Ref<GameObject> _blocker;
};

}  // namespace tulvi::engine
