#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tulvi::engine {
namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}

Canvas* ParentCanvas(const Canvas* c) {
  Transform* p = c->GetTransform()->Parent();
  return p ? p->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

void Canvas::Awake() {
  if (!dynamic_cast<RectTransform*>(GetTransform())) GetGameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  if (Engine* engine = Engine::Current()) UISystem::Install(*engine);
  if (IsRootCanvas()) UpdateRootRect();
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
}

void Canvas::SetScaleFactor(float f) {
  _scaleFactor = f > 0 ? f : 1.0f;
}

bool Canvas::IsRootCanvas() const {
  return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::RootCanvas() {
  Canvas* c = this;
  while (Canvas* p = ParentCanvas(c)) c = p;
  return c;
}

Canvas* Canvas::SortingCanvas() {
  Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvas(c);
    if (!p) break;
    c = p;
  }
  return c;
}

RectTransform* Canvas::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(GetTransform());
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
  world = Vector3(screen, 0.0f);
  return true;
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
  return {world.x, world.y};
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !IsRootCanvas() || renderMode == ERenderMode::WorldSpace) return;
  const Vector2 screen(Application::ScreenSize());
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>()) SetScaleFactor(scaler->ComputeScaleFactor(screen));
  const Vector2 size = screen / _scaleFactor;
  if (rt->AnchorMin() != Vector2(0.5f, 0.5f) || rt->AnchorMax() != Vector2(0.5f, 0.5f))
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
  if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->AnchoredPosition() != screen * 0.5f) rt->SetAnchoredPosition(screen * 0.5f);
  const Vector3 scale(_scaleFactor, _scaleFactor, _scaleFactor);
  if (rt->LocalScale() != scale) rt->SetLocalScale(scale);
  if (rt->LocalRotation() != Quaternion(1, 0, 0, 0)) rt->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

}  // namespace tulvi::engine
