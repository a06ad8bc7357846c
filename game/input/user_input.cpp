/*
 * Lets an object receive presses and, when dragged, limits where it may go. Awake settles which
 * collider is used, Start measures it, and enabling or disabling joins or leaves InputManager.
 * RefreshColliderData() turns the collider into four paddings, the distances from the object's
 * origin to its edges, and Move() subtracts them from the allowed area. Changing the collider, its
 * size or the object's scale therefore calls for RefreshColliderData() before the limits match
 * again.
 */
#include "game/input/user_input.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/input/input_manager.h"

namespace tulvi::game::input {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Log;
using engine::PolygonCollider2D;
using engine::Vector2;
using engine::Vector3;

// A collider given beforehand is kept and merely classified, without searching the object; one of
// another kind leaves colliderType as it was.
void UserInput::Awake() {
  if (Collider2D* given = _touchCollider.Get()) {
    if (dynamic_cast<CircleCollider2D*>(given))
      colliderType = EColliderType::Circle;
    else if (dynamic_cast<BoxCollider2D*>(given))
      colliderType = EColliderType::Box;
    else if (dynamic_cast<PolygonCollider2D*>(given))
      colliderType = EColliderType::Polygon;
    return;
  }
  FindColliderType();
}

void UserInput::Start() {
  _startPosition = GetTransform()->Position();
  if (useDrag) {
    // The ratio must be set before RefreshScreenSize(), which multiplies by it. The paddings are
    // measured here only with useDrag on, and Move() does not measure them, so code that turns
    // useDrag on later has to call RefreshColliderData() itself.
    _ratio = InputManager::MaxScreenRatio;
    RefreshScreenSize();
    RefreshColliderData();
  }
}

void UserInput::OnEnable() {
  if (InputManager* manager = InputManager::Instance()) manager->Add(this);
}

void UserInput::OnDisable() {
  if (InputManager* manager = InputManager::InstanceIfExists()) manager->Remove(this);
}

void UserInput::SetInteractable(bool interactable) {
  if (InputManager* manager = InputManager::Instance()) {
    if (interactable)
      manager->Add(this);
    else
      manager->Remove(this);
  }
  // Stored even when there was no manager to join or leave.
  _interactable = interactable;
}

Collider2D* UserInput::TouchCollider() {
  // The search result is kept in _touchCollider, so the lookup runs again only when that reference
  // yields nothing. colliderType is not touched here.
  if (Collider2D* c = _touchCollider.Get()) return c;
  Collider2D* found = GetComponent<Collider2D>();
  _touchCollider = found;
  return found;
}

void UserInput::SetTouchCollider(Collider2D* collider) {
  _touchCollider = collider;
}

void UserInput::SaveStartPosition() {
  _startPosition = GetTransform()->Position();
}

void UserInput::RefreshScreenSize() {
  InputManager* manager = InputManager::InstanceIfExists();
  // orthographicSize is half the view height. With size 5 and a 16:9 ratio the half width becomes
  // about 8.89. Without a camera the previous height stays in use.
  if (engine::Camera* camera = manager ? manager->MainCamera() : engine::Camera::main())
    _limitScreenVertical = camera->orthographicSize;
  _limitScreenHorizontal = _limitScreenVertical * _ratio;
}

// Direction locks are applied first, by putting the current coordinate back, and the area limits
// second. An object already beyond a limit is therefore pulled back inside even against a one-way
// lock; just allowXAxis or allowYAxis being off exempts an axis. The z of the target is passed
// through unchanged.
void UserInput::Move(Vector3 to) {
  const Vector3 cur = GetTransform()->Position();
  if (!allowXAxis || (!allowLeft && to.x < cur.x) || (!allowRight && to.x > cur.x)) to.x = cur.x;
  if (!allowYAxis || (!allowUp && to.y > cur.y) || (!allowDown && to.y < cur.y)) to.y = cur.y;

  InputManager* manager = InputManager::InstanceIfExists();
  BoxCollider2D* boundary = manager ? manager->MovableBoundary() : nullptr;
  if (!boundary) {
    // Measured again on each unbounded move, so a change of the camera's size takes effect at the
    // next step.
    _ratio = InputManager::MaxScreenRatio;
    RefreshScreenSize();
    if (boundaryScreen) {
      engine::Camera* camera = manager ? manager->MainCamera() : engine::Camera::main();
      const Vector3 cam = camera ? camera->GetTransform()->Position() : Vector3(0.0f);
      if (allowXAxis) {
        // The paddings narrow the range so that the collider's edge, not the object's origin,
        // stops at the border. With the camera at x 0, a half width of 8.89 and paddings of 0.5, x
        // stays between -8.39 and 8.39. If the paddings exceed the width, left ends up greater
        // than right and the first test that matches decides.
        const float left = cam.x - _limitScreenHorizontal + _paddingLeft;
        const float right = cam.x + _limitScreenHorizontal - _paddingRight;
        if (to.x < left)
          to.x = left;
        else if (to.x > right)
          to.x = right;
      }
      if (allowYAxis) {
        const float top = cam.y + _limitScreenVertical - _paddingTop;
        const float bottom = cam.y - _limitScreenVertical + _paddingBottom;
        if (to.y > top)
          to.y = top;
        else if (to.y < bottom)
          to.y = bottom;
      }
    }
  } else if (boundaryScreen) {
    // The box's own size and offset; its object's scale is not applied.
    const Vector3 p = boundary->GetTransform()->Position();
    const Vector2 c{p.x + boundary->offset.x, p.y + boundary->offset.y};
    const Vector2 s = boundary->size;
    if (allowXAxis) {
      // The same limits taken from the box: centre 0, width 10 and a left padding of 1 give a left
      // limit of -4.
      const float left = c.x - s.x / 2 + _paddingLeft;
      const float right = c.x + s.x / 2 - _paddingRight;
      if (to.x < left)
        to.x = left;
      else if (to.x > right)
        to.x = right;
    }
    if (allowYAxis) {
      const float top = c.y + s.y / 2 - _paddingTop;
      const float bottom = c.y - s.y / 2 + _paddingBottom;
      if (to.y > top)
        to.y = top;
      else if (to.y < bottom)
        to.y = bottom;
    }
  }
  GetTransform()->SetPosition(to);
}

void UserInput::SetActive(bool active) {
  GetGameObject()->SetActive(active);
}

void UserInput::RemoveAllListeners() {
  onPress.RemoveAllListeners();
  onRelease.RemoveAllListeners();
  onDrag.RemoveAllListeners();
}

// An object without a collider is passed over silently; the error is logged just for a collider of
// another kind.
void UserInput::ModifyCollisionRadius(float radius) {
  Collider2D* collider = TouchCollider();
  if (!collider) return;
  if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) {
    circle->radius = radius;
    return;
  }
  Log::Error("CircleCollider2D를 찾을 수 없습니다 : {}", Name());
}

void UserInput::ModifyCollisionSize(float width, float height) {
  Collider2D* collider = TouchCollider();
  if (!collider) return;
  if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
    box->size = {width, height};
    return;
  }
  Log::Error("BoxCollider2D를 찾을 수 없습니다 : {}", Name());
}

int UserInput::GetZOrder() const {
  if (auto* own = GetComponent<engine::SpriteRenderer>()) return own->sortingOrder();
  if (auto* child = GetComponentInChildren<engine::SpriteRenderer>()) return child->sortingOrder();
  if (auto* own = GetComponent<engine::MeshRenderer>()) return own->sortingOrder();
  if (auto* child = GetComponentInChildren<engine::MeshRenderer>()) return child->sortingOrder();
  return 0;
}

void UserInput::FindColliderType() {
  auto* circle = GetComponent<CircleCollider2D>();
  auto* box = GetComponent<BoxCollider2D>();
  auto* polygon = GetComponent<PolygonCollider2D>();
  if (!circle && !box && !polygon) {
    circle = GetGameObject()->AddComponent<CircleCollider2D>();
    if (circle) circle->FitToSprite();
    _touchCollider = circle;
    return;
  }
  if (circle) {
    colliderType = EColliderType::Circle;
    _touchCollider = circle;
  } else if (box) {
    colliderType = EColliderType::Box;
    _touchCollider = box;
  } else {
    colliderType = EColliderType::Polygon;
    _touchCollider = polygon;
  }
}

// Each side is the scaled distance from the object's origin to that edge of the collider, so an
// offset adds to one side what it takes from the other. If colliderType does not match the actual
// collider, the cast fails and the custom paddings alone remain.
void UserInput::RefreshColliderData() {
  float left = 0, right = 0, top = 0, bottom = 0;
  Collider2D* collider = TouchCollider();
  const Vector3 k = GetTransform()->LossyScale();
  const Vector2 o = collider ? collider->offset : Vector2(0.0f);
  switch (colliderType) {
    case EColliderType::Circle:
      if (auto* circle = dynamic_cast<CircleCollider2D*>(collider)) {
        // The larger scale is used for both axes, which keeps the circle round under uneven
        // scaling. Radius 1, offset x 0.25 and scale 2 give left 1.5 and right 2.5.
        const float m = std::max(k.x, k.y), r = circle->radius;
        left = m * (r - o.x);
        right = m * (r + o.x);
        top = m * (r + o.y);
        bottom = m * (r - o.y);
      }
      break;
    case EColliderType::Box:
      if (auto* box = dynamic_cast<BoxCollider2D*>(collider)) {
        const Vector2 s = box->size;
        left = (s.x / 2 - o.x) * k.x;
        right = (s.x / 2 + o.x) * k.x;
        top = (s.y / 2 + o.y) * k.y;
        bottom = (s.y / 2 - o.y) * k.y;
      }
      break;
    case EColliderType::Polygon:
      if (auto* polygon = dynamic_cast<PolygonCollider2D*>(collider)) {
        // Only the extent of the points counts, not where they sit around the origin.
        float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
        // The extremes start inverted, so the first point replaces both the minimum and the
        // maximum.
        float minY = minX, maxY = maxX;
        for (const Vector2& p : polygon->points) {
          minX = std::min(minX, p.x);
          maxX = std::max(maxX, p.x);
          minY = std::min(minY, p.y);
          maxY = std::max(maxY, p.y);
        }
        // Without points the extremes are still inverted and their difference would be a huge
        // negative number, hence 0.
        const float w = polygon->points.empty() ? 0.0f : maxX - minX;
        const float h = polygon->points.empty() ? 0.0f : maxY - minY;
        left = (w / 2 - o.x) * k.x;
        right = (w / 2 + o.x) * k.x;
        top = (h / 2 + o.y) * k.y;
        bottom = (h / 2 - o.y) * k.y;
      }
      break;
  }
  // Added after scaling, so the custom margins do not grow with the object.
  _paddingLeft = left + customPaddingLeft;
  _paddingRight = right + customPaddingRight;
  _paddingTop = top + customPaddingTop;
  _paddingBottom = bottom + customPaddingBottom;
}

}  // namespace tulvi::game::input
