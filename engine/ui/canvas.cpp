/*
 * Keeps the list of enabled canvases, fits a root canvas to its screen or camera view, and turns
 * the graphics below a canvas into draw list entries. Camera and render mode are read from the
 * root, while drawing is done by the canvas that SortingCanvas names. Submit walks the hierarchy
 * depth first; each graphic fills a shared scratch mesh, gets its clip rectangle, and goes out
 * either as transformed triangles or as one quad showing a material picture. The scratch buffers
 * are static, so canvases must not submit concurrently.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material_picture_composer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tulvi::engine {
namespace {
// Holds raw pointers that own nothing: OnEnable adds a canvas and OnDisable must take it out
// before it dies.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> all;
  return all;
}

// Starts at the parent's object, so the search cannot return c itself.
Canvas* ParentCanvas(const Canvas* c) {
  Transform* p = c->GetTransform()->Parent();
  return p ? p->GetGameObject()->GetComponentInParent<Canvas>() : nullptr;
}

// Refilled for each graphic, so a reference to its contents is good only until the next one is
// submitted.
UIMesh& ScratchMesh() {
  static UIMesh mesh;
  return mesh;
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

// Zero, negative and NaN factors become 1, because UpdateRootRect divides by the stored value.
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

const Canvas* Canvas::RootCanvas() const {
  return const_cast<Canvas*>(this)->RootCanvas();
}

// Climbs to the nearest canvas that overrides sorting, else to the root. With root A, plain B in
// it, overriding C in B and plain D in C, D gives C and B gives A.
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

// A nested canvas's own renderMode and worldCamera have no effect here; only the root's count.
Camera* Canvas::EventCamera() const {
  const Canvas* root = RootCanvas();
  if (root->renderMode == ERenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera.Get();
}

bool Canvas::IsScreenOverlay() const {
  return EventCamera() == nullptr;
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
  Camera* cam = EventCamera();
  if (!cam) {
    world = Vector3(screen, 0.0f);
    return true;
  }
  // The distance along the view from the camera to this canvas's plane.
  const Vector3 forward = cam->GetTransform()->Forward();
  const float depth = glm::dot(GetTransform()->Position() - cam->GetTransform()->Position(), forward);
  // A canvas level with the camera or behind it cannot be hit, and world is left unwritten.
  if (depth <= 0) return false;
  world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  return true;
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
  if (Camera* cam = EventCamera()) return Vector2(cam->WorldToScreenPoint(world));
  return {world.x, world.y};
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !IsRootCanvas() || renderMode == ERenderMode::WorldSpace) return;
  Camera* cam = EventCamera();
  const Vector2 pixels =
      cam ? Vector2(cam->pixelRect().width, cam->pixelRect().height) : Vector2(Application::ScreenSize());
  // The scaler must run before the size is computed from the factor. For example, 1920x1080 pixels
  // at factor 1.5 give a canvas of 1280x720 units, centred at (960, 540) in overlay mode.
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>())
    SetScaleFactor(scaler->ComputeScaleFactor(pixels));
  const Vector2 size = pixels / _scaleFactor;
  Vector3 position(pixels * 0.5f, 0.0f);
  float scale = _scaleFactor;
  Quaternion rotation(1, 0, 0, 0);
  if (cam) {
    Transform* ct = cam->GetTransform();
    position = ct->Position() + ct->Forward() * planeDistance;
    // The camera's pixel rectangle spans 2 x orthographicSize world units vertically.
    scale = pixels.y > 0 ? 2.0f * cam->orthographicSize / pixels.y * _scaleFactor : 1.0f;
    rotation = ct->Rotation();
  }
  // Each setter is called only when its value differs, so a frame with no change in screen or
  // camera leaves the transform untouched.
  if (rt->AnchorMin() != Vector2(0.5f, 0.5f) || rt->AnchorMax() != Vector2(0.5f, 0.5f))
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
  if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
  if (rt->LocalPosition() != position) rt->SetLocalPosition(position);
  const Vector3 scale3(scale, scale, scale);
  if (rt->LocalScale() != scale3) rt->SetLocalScale(scale3);
  if (rt->LocalRotation() != rotation) rt->SetLocalRotation(rotation);
}

ERenderSpace Canvas::RenderSpace() const {
  return IsScreenOverlay() ? ERenderSpace::ScreenOverlay : ERenderSpace::World;
}

// An overlay canvas has a null event camera and so matches no camera here.
bool Canvas::IsVisibleTo(const Camera& camera) const {
  return EventCamera() == &camera && Renderer::IsVisibleTo(camera);
}

void Canvas::Submit(DrawList& list, const RenderView& view) {
  // A nested canvas that sorts with its parent is drawn by the parent.
  if (SortingCanvas() != this) return;
  SubmitTree(GetGameObject(), list, view);
}

// An object's own graphics go before its children's, which puts children in front. An inactive
// object drops its whole subtree, but a disabled graphic hides only itself.
void Canvas::SubmitTree(GameObject* go, DrawList& list, const RenderView& view) {
  if (!go->ActiveInHierarchy()) return;
  // The starting object is exempt, otherwise an overriding canvas would stop at itself and draw
  // nothing. A disabled nested canvas does not end the walk, so its graphics are drawn here.
  if (go != GetGameObject()) {
    if (Canvas* nested = go->GetComponent<Canvas>();
        nested && nested->IsActiveAndEnabled() && nested->overrideSorting)
      return;  // it draws itself in its own place
  }
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->IsActiveAndEnabled()) SubmitGraphic(*g, list, view);
  Transform* t = go->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) SubmitTree(t->GetChild(i)->GetGameObject(), list, view);
}

void Canvas::SubmitGraphic(Graphic& g, DrawList& list, const RenderView& view) {
  if (g.DrawColor().a <= 0) return;
  UIMesh& mesh = ScratchMesh();
  mesh.Clear();
  g.PopulateMesh(mesh);
  if (mesh.Empty()) return;
  DrawState state;
  state.texture = g.MainTexture();
  // The mask rectangle is in world space. With a camera its corners are projected to screen pixels
  // and reordered by min and max, since projection may swap them. A graphic whose clip comes out
  // empty is dropped.
  if (std::optional<Rect> clip = RectMask2D::WorldClipRect(g.GetGameObject())) {
    Vector2 lo(clip->xMin(), clip->yMin()), hi(clip->xMax(), clip->yMax());
    if (view.camera) {
      const Vector2 a(view.camera->WorldToScreenPoint(Vector3(lo, 0))),
          b(view.camera->WorldToScreenPoint(Vector3(hi, 0)));
      lo = glm::min(a, b);
      hi = glm::max(a, b);
    }
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    state.clip = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  const Matrix4x4& m = g.GetTransform()->LocalToWorldMatrix();
  if (g.GetMaterial()) {
    SubmitMaterialPicture(g, mesh, m, state, list);
    return;
  }
  // Static so that its capacity is reused from graphic to graphic.
  static std::vector<DrawVertex> vertices;
  vertices.resize(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vector4 w = m * Vector4(mesh.positions[i], 0.0f, 1.0f);
    vertices[i] = DrawVertex{{w.x, w.y}, mesh.colors[i], mesh.uvs[i]};
  }
  list.AddTriangles(state, vertices, mesh.indices);
}

// Draws the mesh into a picture the size of its bounding box, then places that picture with
// toList. The state comes by value: its clip is kept and its texture replaced. The mesh must have
// at least one position.
void Canvas::SubmitMaterialPicture(Graphic& g, const UIMesh& mesh, const Matrix4x4& toList, DrawState state,
                                   DrawList& list) {
  Vector2 lo = mesh.positions.front(), hi = lo;
  for (const Vector2& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const Rect bounds{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  if (bounds.width <= 0 || bounds.height <= 0) return;
  static MaterialPictureMesh triangles;
  triangles.positions = mesh.positions;
  triangles.uvs = mesh.uvs;
  triangles.colors = mesh.colors;
  triangles.indices = mesh.indices;
  // Rounded up to whole texels: bounds of 100.2 x 40 give a 101 x 40 picture, while the quad keeps
  // the exact 100.2 width.
  const Vector2Int size{static_cast<int>(std::ceil(bounds.width)),
                        static_cast<int>(std::ceil(bounds.height))};
  MaterialPropertyBlock block;
  g.GetPropertyBlock(block);
  Texture2DPtr picture = g.MaterialComposer().ComposeOrNull(
      triangles, bounds, size, toList, g.MainTexture(), *g.GetMaterial(), block.IsEmpty() ? nullptr : &block);
  if (!picture) return;
  state.texture = picture;
  DrawVertex corners[4];
  // Corners and uvs are listed in the same order, so the picture's (0, 0) lands on lo and (1, 1)
  // on hi.
  const Vector2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const Vector4 w = toList * Vector4(local[i], 0.0f, 1.0f);
    // White, because the vertex colours were already handed to the composer and would otherwise be
    // applied twice.
    corners[i] = DrawVertex{{w.x, w.y}, Color32{255, 255, 255, 255}, uv[i]};
  }
  list.AddQuad(state, corners);
}

}  // namespace tulvi::engine
