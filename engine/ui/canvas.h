#pragma once
// Canvas: the root of a UI tree and the renderer that draws it. Its own rectangle covers the screen
// (overlay) or the view of its camera (camera mode, on a plane planeDistance in front of the camera), in
// canvas units: pixels divided by the scale factor (set by a CanvasScaler on the same object, else 1).
// In overlay mode UI world positions are screen pixels; in camera mode they are world units on the
// canvas plane. Camera mode without a camera works as overlay.
//
// Drawing: an overlay canvas draws after every camera, a camera canvas among that camera's sprites by
// sorting layer and order. The graphics below it draw in hierarchy order (later in front). A canvas
// nested in another draws as part of it unless it overrides sorting; then it sorts on its own with its
// own layer and order.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace tulvi::engine {

class RectTransform;
class Graphic;
struct UIMesh;

enum class ERenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Renderer {
 public:
  ERenderMode renderMode = ERenderMode::ScreenSpaceOverlay;
  // The camera of camera mode (and the event camera of world space).
  Ref<Camera> worldCamera;
  // Camera mode: distance from the camera to the canvas plane, in world units.
  float planeDistance = 100.0f;
  // A nested canvas with this set sorts by its own layer and order.
  bool overrideSorting = false;

  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f);

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  const Canvas* RootCanvas() const;
  // The canvas whose layer and order this one draws and sorts with (itself when root or overriding).
  Canvas* SortingCanvas();
  RectTransform* GetRectTransform() const;
  // Drawn and hit in screen pixels: overlay mode, or camera mode without a camera.
  bool IsScreenOverlay() const;
  // The camera of a camera or world-space root canvas; null for overlay.
  Camera* EventCamera() const;

  // The screen point on the canvas plane, in world space; false when the canvas cannot be hit there.
  bool ScreenToWorld(Vector2 screen, Vector3& world) const;
  Vector2 WorldToScreen(const Vector3& world) const;

  // Sizes and places a root canvas for the current screen (the UI system calls it every frame).
  void UpdateRootRect();

  // Renderer.
  ERenderSpace RenderSpace() const override;
  bool IsVisibleTo(const Camera& camera) const override;
  void Submit(DrawList& list, const RenderView& view) override;

  // Enabled canvases of active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SubmitTree(GameObject* go, DrawList& list, const RenderView& view);
  void SubmitGraphic(Graphic& g, DrawList& list, const RenderView& view);
  // A graphic with a material: its triangles drawn through the material into a picture, shown in place.
  void SubmitMaterialPicture(Graphic& g, const UIMesh& mesh, const Matrix4x4& toList, DrawState state,
                             DrawList& list);

  float _scaleFactor = 1.0f;
};

}  // namespace tulvi::engine
