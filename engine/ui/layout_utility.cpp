/*
 * Answers size queries by asking the enabled layout elements on one object and merging their
 * replies. The three size getters differ only in the value they read through Property, while
 * IsIgnored decides whether an object takes part at all.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {

// Keeps the value of the highest priority and, on a tie, the larger one. Negative values are
// skipped before priority is compared: -1 at priority 1 with 50 and 80 at priority 0 gives 80.
// Zero counts as an opinion. A null rect gives 0.
template <class Get>
float Property(const RectTransform* rect, Get get, float fallback) {
  if (!rect) return 0;
  float value = fallback;
  int priority = -1000000;
  for (ILayoutElement* e : rect->GetGameObject()->GetComponents<ILayoutElement>()) {
    auto* c = dynamic_cast<Component*>(e);
    if (!c || !c->IsActiveAndEnabled()) continue;
    const float v = get(*e);
    if (v < 0) continue;
    if (e->LayoutPriority() > priority) {
      priority = e->LayoutPriority();
      value = v;
    } else if (e->LayoutPriority() == priority) {
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(
                         rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                   : Property(
                         rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  const float pref = axis == 0 ? Property(
                                     rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                               : Property(
                                     rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
  // The two values may come from different elements, so a minimum of 100 overrides a preferred
  // size of 60.
  return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(
                         rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                   : Property(
                         rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool LayoutUtility::IsIgnored(const RectTransform* rect) {
  if (!rect || !rect->GetGameObject()->ActiveInHierarchy()) return true;
  for (ILayoutIgnorer* i : rect->GetGameObject()->GetComponents<ILayoutIgnorer>()) {
    auto* c = dynamic_cast<Component*>(i);
    // One enabled ignorer that says yes is enough; a disabled one has no effect.
    if (c && c->IsActiveAndEnabled() && i->IgnoreLayout()) return true;
  }
  return false;
}

}  // namespace tulvi::engine
