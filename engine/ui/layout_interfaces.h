#pragma once
// The layout protocol. Each frame (and on LayoutRebuilder::ForceRebuildLayoutImmediate) layout runs per
// axis: widths first, then heights, so a text can wrap at its final width before it reports its height.
//   1. bottom-up, every ILayoutElement computes its sizes along the axis (groups sum their children);
//   2. top-down, every ILayoutController sets sizes and positions along the axis (a ContentSizeFitter its
//      own rectangle, a layout group its children).
// A negative size means "no opinion" (LayoutUtility then takes another element's or 0).
#include "engine/ui/text_anchor.h"

namespace tulvi::engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  // Among several elements on one object the highest priority with an opinion wins.
  virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle (runs before the object's other controllers).
class ILayoutSelfController : public ILayoutController {};

// An object a layout group leaves alone.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

// Padding inside a layout group, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

}  // namespace tulvi::engine
