#pragma once
// LayoutUtility: the layout sizes of an object, combined from its enabled layout elements (the highest
// priority with an opinion wins; the preferred size is at least the minimum).
namespace tulvi::engine {

class RectTransform;

class LayoutUtility {
 public:
  // axis 0: width, 1: height.
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  // Whether a layout group should skip the object (inactive, or a LayoutElement that ignores layout).
  static bool IsIgnored(const RectTransform* rect);
};

}  // namespace tulvi::engine
