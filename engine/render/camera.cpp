/*
 * Converts points between world, viewport and screen space, and keeps the list of enabled cameras.
 * The conversions rest on the pixel rectangle, which is the normalised one scaled by the target's
 * size, and on the half extents, which follow from its aspect. World and screen meet in viewport
 * space, so a step and its reverse must be changed together. The sizes are worked out anew on each
 * call, so a new target or viewport takes effect at once.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera_texture_renderer.h"
#include "engine/render/render_queue.h"
#include "engine/render/screen.h"

namespace tulvi::engine {

namespace {

// Holds raw pointers in enabling order; OnDisable has to take a camera out before it goes away.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

void Camera::OnEnable() {
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  std::erase(EnabledCameras(), this);
}

Camera* Camera::main() {
  for (Camera* c : EnabledCameras())
    if (!c->IsDestroyed() && c->GetGameObject()->CompareTag(MAIN_CAMERA_TAG)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : EnabledCameras())
    if (!c->IsDestroyed()) out.push_back(c);
  // The sort must be stable: cameras of equal depth keep their enabling order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

void Camera::SetRect(const Rect& r) {
  // Clamps the edges, not the size, so a rectangle hanging over the border is cut: x 0.8 with
  // width 0.5 ends at 1 and keeps width 0.2.
  float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  _rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vector2Int Camera::TargetSize() const {
  return _targetTexture ? Vector2Int{_targetTexture->width(), _targetTexture->height()} : Screen::size();
}

bool Camera::Render() {
  if (!_targetTexture) {
    Log::Warning("{}: Render needs a target texture", Name());
    return false;
  }
  Engine* engine = Engine::Current();
  if (!engine) return false;
  RenderQueue queue;
  queue.Collect(engine->Scenes());
  return CameraTextureRenderer::Render(*this, queue);
}

Rect Camera::pixelRect() const {
  Vector2Int t = TargetSize();
  return {_rect.x * t.x, _rect.y * t.y, _rect.width * t.x, _rect.height * t.y};
}

int Camera::pixelWidth() const {
  // Rounds to the nearest pixel, where a bare cast would cut off: 50.5 gives 51.
  return static_cast<int>(pixelRect().width + 0.5f);
}
int Camera::pixelHeight() const {
  return static_cast<int>(pixelRect().height + 0.5f);
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f;
}

Vector2 Camera::HalfExtents() const {
  // With orthographicSize 5 and a 200 x 100 rectangle the aspect is 2, so the view reaches 10
  // units sideways and 5 up.
  return {orthographicSize * aspect(), orthographicSize};
}

Vector3 Camera::ToCameraSpace(const Vector3& world) const {
  const Transform* t = GetTransform();
  // Undoes FromCameraSpace in reverse order: position first, then rotation.
  return glm::inverse(t->Rotation()) * (world - t->Position());
}

Vector3 Camera::FromCameraSpace(const Vector3& local) const {
  const Transform* t = GetTransform();
  return t->Position() + t->Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 l = ToCameraSpace(world);
  Vector2 h = HalfExtents();
  // Maps -h..h to 0..1, so the camera's centre lands on 0.5. orthographicSize must not be 0, as it
  // is divided by.
  return {(l.x / h.x + 1.0f) * 0.5f, (l.y / h.y + 1.0f) * 0.5f, l.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  Vector2 h = HalfExtents();
  return FromCameraSpace({(v.x * 2.0f - 1.0f) * h.x, (v.y * 2.0f - 1.0f) * h.y, v.z});
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect p = pixelRect();
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect p = pixelRect();
  // An empty rectangle counts as one pixel here to avoid dividing by zero.
  float w = p.width > 0 ? p.width : 1.0f, hgt = p.height > 0 ? p.height : 1.0f;
  return {(s.x - p.x) / w, (s.y - p.y) / hgt, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Three points are enough because an orthographic view has no perspective. A camera at the origin,
// unrotated, with size 5 on a 1000 x 1000 target gives origin (500, 500) and axes of 100 pixels,
// so world (2, 1) lands on (700, 600). The points are taken at z 0, so for a tilted camera the map
// holds on that plane only.
Camera::PixelMap Camera::WorldToPixelMap() const {
  Vector3 o = WorldToScreenPoint({0, 0, 0});
  Vector3 x = WorldToScreenPoint({1, 0, 0});
  Vector3 y = WorldToScreenPoint({0, 1, 0});
  PixelMap m;
  m.origin = {o.x, o.y};
  m.axisX = Vector2{x.x, x.y} - m.origin;
  m.axisY = Vector2{y.x, y.y} - m.origin;
  return m;
}

}  // namespace tulvi::engine
