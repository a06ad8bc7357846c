/*
 * Runs the UI's sizing and layout once per frame, in the LateUpdate phase. For an active root
 * canvas it sets the root rectangle, then brings the rectangles below up to date, then rebuilds
 * the layout. The order matters, since each step reads sizes set by the one before.
 */
#include "engine/ui/ui_system.h"

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {

// Parents come before children, because a child's rectangle depends on its parent's. Plain
// transforms are walked through too, so rectangles below them are reached.
void SyncTree(Transform* t) {
  if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SyncWithParent();
  for (int i = 0; i < t->ChildCount(); ++i) SyncTree(t->GetChild(i));
}

}  // namespace

UISystem& UISystem::Install(Engine& engine) {
  if (UISystem* existing = engine.GetSystem<UISystem>()) return *existing;
  // After the components' LateUpdate, so that what they moved is laid out before drawing.
  return engine.AddSystem(std::make_unique<UISystem>(), {EFramePhase::LateUpdate}, 100);
}

void UISystem::Tick(EFramePhase phase) {
  if (phase == EFramePhase::LateUpdate) UpdateCanvases();
}

void UISystem::UpdateCanvases() {
  const std::vector<Canvas*> canvases = Canvas::All();
  for (Canvas* c : canvases) {
    // A nested canvas is skipped here because the walk from its root passes through it.
    if (c->IsDestroyed() || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
    c->UpdateRootRect();
    SyncTree(c->GetTransform());
    LayoutRebuilder::Rebuild(c->GetTransform());
  }
}

}  // namespace tulvi::engine
