#pragma once
// Canvas: the root of a UI tree. Its own rectangle covers the screen (overlay) or the view of a camera
// (camera mode, at planeDistance in front of it), in canvas units: pixels divided by the scale factor
// (set by a CanvasScaler on the same object, else 1). In overlay mode world positions of UI objects are
// screen pixels; in camera mode they are world units on the canvas plane.
//
// Canvases draw among the scene's sprites by sorting layer and order (camera mode) or over everything
// (overlay). A canvas nested in another draws as part of it unless it overrides sorting, in which case
// it sorts on its own with its own layer and order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::engine {

class RectTransform;

enum class ERenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  ERenderMode renderMode = ERenderMode::ScreenSpaceOverlay;
  // Camera mode: distance from the camera to the canvas plane, in world units.
  float planeDistance = 100.0f;
  // A nested canvas with this set sorts by its own layer and order.
  bool overrideSorting = false;

  int sortingLayerID() const { return _sortingLayerID; }
  void SetSortingLayerID(int id) { _sortingLayerID = id; }
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }

  float ScaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float f);

  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // The canvas whose layer and order this one draws and sorts with (itself when root or overriding).
  Canvas* SortingCanvas();
  RectTransform* GetRectTransform() const;

  // The screen point on the canvas plane, in world space; false when the canvas cannot be hit there.
  bool ScreenToWorld(Vector2 screen, Vector3& world) const;
  Vector2 WorldToScreen(const Vector3& world) const;

  // Sizes and places a root canvas for the current screen (the UI system calls it every frame).
  void UpdateRootRect();

  // Enabled canvases of active objects, in the order they were enabled.
  static const std::vector<Canvas*>& All();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _sortingLayerID = 0;
  int _sortingOrder = 0;
  float _scaleFactor = 1.0f;
};

}  // namespace tulvi::engine
