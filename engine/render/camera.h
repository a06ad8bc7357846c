#pragma once
// Camera: an orthographic view of the world onto a rectangle of the screen.
//
// The camera looks along its object's forward axis (+z unrotated) from its position; orthographicSize is
// half the view's height in world units, the width follows the pixel rectangle's aspect. rect is the
// viewport in normalised coordinates of the screen (0..1, origin bottom-left): letterboxing sets it.
// Cameras draw in ascending depth; each draws the renderers whose object layer is in its culling mask.
//
// With a target texture the camera draws into that texture on the CPU rasterizer instead of the screen
// (every frame while enabled, or once on Render()); its viewport and conversions are then in the
// texture's pixels.
//
// Coordinates: screen points are pixels from the bottom-left of the screen, with z the distance in front
// of the camera; viewport points are 0..1 across the camera's rectangle, z likewise.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_texture.h"

namespace tulvi::engine {

enum class ECameraClearFlags {
  SolidColor,  // fill the camera's rectangle with backgroundColor first
  Nothing,     // draw over what earlier cameras left
};

class Camera : public Component {
 public:
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

  float orthographicSize = 5.0f;
  ECameraClearFlags clearFlags = ECameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // Bit per object layer (0..31).
  uint32_t cullingMask = 0xFFFFFFFFu;
  // Drawing order among cameras: lower first; equal depths in the order they were enabled.
  float depth = 0.0f;

  // The first enabled camera, in enabling order, whose object is tagged "MainCamera"; null when none.
  static Camera* main();
  // Enabled cameras of active objects in drawing order (depth, then enabling order).
  static std::vector<Camera*> allCameras();

  // Viewport in normalised screen coordinates; clamped to the screen.
  const Rect& rect() const { return _rect; }
  void SetRect(const Rect& normalized);
  // Null: the screen.
  const RenderTexturePtr& targetTexture() const { return _targetTexture; }
  void SetTargetTexture(RenderTexturePtr texture) { _targetTexture = std::move(texture); }
  // Draws what the camera sees into its target texture now (the loaded scenes as they are); false
  // (logged) without a target texture.
  bool Render();

  // Size of what the camera draws into, in pixels (the screen or the target texture).
  Vector2Int TargetSize() const;
  // The viewport in pixels of the target, origin bottom-left.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the pixel rectangle (1 when it is empty).
  float aspect() const;
  bool CullsIn(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // World xy to target pixels (origin bottom-left) as pixel = origin + axisX * x + axisY * y: the map
  // the backends apply to every vertex.
  struct PixelMap {
    Vector2 origin{0, 0}, axisX{1, 0}, axisY{0, 1};
    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
  };
  PixelMap WorldToPixelMap() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // World point into the camera's frame (x right, y up, z forward), scale ignored.
  Vector3 ToCameraSpace(const Vector3& world) const;
  Vector3 FromCameraSpace(const Vector3& local) const;
  Vector2 HalfExtents() const;

  Rect _rect{0, 0, 1, 1};
  RenderTexturePtr _targetTexture;
};

}  // namespace tulvi::engine
