#pragma once
// LayoutRebuilder: runs the layout protocol (layout_interfaces.h) over a subtree: widths, then heights.
namespace tulvi::engine {

class Transform;
class RectTransform;

class LayoutRebuilder {
 public:
  // Lays out everything below root (root included).
  static void Rebuild(Transform* root);
  // The same for code that must read a layout result at once (a popup measuring itself).
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace tulvi::engine
