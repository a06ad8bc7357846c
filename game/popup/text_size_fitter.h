#pragma once
// TextSizeFitter: sizes its rectangle around the text's measured size, as wide as the longest line but
// never wider than maxWidth (longer lines wrap there and the rectangle grows in height instead). Popup
// titles use it, so a panel grows around its message and still fits on the screen.
#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace tulvi::game::popup {

class TextSizeFitter : public engine::Component, public engine::ILayoutSelfController {
 public:
  // Canvas units; zero or less: no limit.
  float maxWidth = 0;

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

}  // namespace tulvi::game::popup
