#pragma once
// ContentSizeFitter: sizes its own rectangle to its layout size (a text's measured size, a group's
// total), along each axis it is asked to. Popups grow around their texts with it.
#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace tulvi::engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class EFitMode { Unconstrained, MinSize, PreferredSize };
  EFitMode horizontalFit = EFitMode::Unconstrained;
  EFitMode verticalFit = EFitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace tulvi::engine
