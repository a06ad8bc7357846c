#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace tulvi::engine {
namespace {
// Calls visit(group) for each enabled group from go upwards until one ignores its parents; stops early
// when visit returns false.
template <class F>
void ForEachGroup(const GameObject* go, F visit) {
  for (Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->GetGameObject()->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      if (!visit(*g)) return;
      stop |= g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
  float a = 1.0f;
  ForEachGroup(go, [&a](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&allowed](const CanvasGroup& g) {
    allowed = g.interactable;
    return allowed;
  });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool allowed = true;
  ForEachGroup(go, [&allowed](const CanvasGroup& g) {
    allowed = g.blocksRaycasts;
    return allowed;
  });
  return allowed;
}

}  // namespace tulvi::engine
