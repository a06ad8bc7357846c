/*
 * Lists the active objects of a subtree once, then runs two passes over that list for width and
 * again for height. Each axis first gathers sizes from the leaves up and then applies them from
 * the root down.
 */
#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {

bool Live(const Component* c) {
  return c && !c->IsDestroyed() && c->IsActiveAndEnabled();
}

// Active objects of the subtree in pre-order.
void Collect(Transform* t, std::vector<GameObject*>& out) {
  GameObject* go = t->GetGameObject();
  if (!go->ActiveInHierarchy()) return;
  out.push_back(go);
  for (int i = 0; i < t->ChildCount(); ++i) Collect(t->GetChild(i), out);
}

void CalculateInputs(const std::vector<GameObject*>& objects, int axis) {
  // Reversed pre-order reaches children before their parent, so a group can sum sizes that are
  // already computed.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    for (ILayoutElement* e : (*it)->GetComponents<ILayoutElement>())
      if (Live(dynamic_cast<Component*>(e)))
        axis == 0 ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

void SetLayouts(const std::vector<GameObject*>& objects, int axis) {
  for (GameObject* go : objects) {
    // The list was taken before the passes began, and a controller that ran earlier may have
    // destroyed an object in it.
    if (go->IsDestroyed()) continue;
    const std::vector<ILayoutController*> controllers = go->GetComponents<ILayoutController>();
    auto run = [axis](ILayoutController* c) {
      axis == 0 ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
    };
    // Self controllers go first, so the object's other controllers see its rectangle at its new
    // size.
    for (ILayoutController* c : controllers)
      if (dynamic_cast<ILayoutSelfController*>(c) && Live(dynamic_cast<Component*>(c))) run(c);
    for (ILayoutController* c : controllers)
      if (!dynamic_cast<ILayoutSelfController*>(c) && Live(dynamic_cast<Component*>(c))) run(c);
  }
}

}  // namespace

void LayoutRebuilder::Rebuild(Transform* root) {
  if (!root) return;
  std::vector<GameObject*> objects;
  Collect(root, objects);
  // The width pass must finish first, since heights may depend on final widths.
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(objects, axis);
    SetLayouts(objects, axis);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  Rebuild(root);
}

}  // namespace tulvi::engine
