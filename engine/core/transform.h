#pragma once
// Transform: position, rotation and scale of a GameObject relative to its parent, and the object tree
// itself (parent, ordered children). World values are derived from the parent chain and cached.
// Euler angles are in degrees, applied z, then x, then y; read back in 0..360.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tulvi::engine {

enum class ESpace { Self, World };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p);
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s);

  // World space.
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  // World scale as the product of the chain's scales (exact without rotated, non-uniform parents).
  Vector3 LossyScale() const;

  const Matrix4x4& LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Rotation only.
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  // Rotation and scale, no translation.
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, ESpace relativeTo = ESpace::Self);
  void Rotate(const Vector3& eulerDegrees, ESpace relativeTo = ESpace::Self);
  // World axes of the object.
  Vector3 Right() const;
  Vector3 Up() const;
  Vector3 Forward() const;

  Transform* Parent() const;
  // Moves this object under parent (null: a root of its scene), as the last child. worldPositionStays
  // keeps the world position, rotation and scale; otherwise the local values are kept. Refused (logged)
  // for a destroyed parent or one inside this object's own subtree.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Root() const;
  int ChildCount() const;
  Transform* GetChild(int index) const;  // null out of range
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by relative path ("Popup/Title"), inactive ones included; null when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Makes every child a root of the scene, keeping world positions.
  void DetachChildren();
  // Destroys every child (Destroy detaches at once, so ChildCount() is 0 on return).
  void DestroyChildren();

  // Incremented on every change of this transform's local values (not the parents'), for caches.
  uint64_t LocalVersion() const { return _localVersion; }

  // Euler helpers (degrees, z-x-y order).
  static Quaternion EulerToQuaternion(const Vector3& degrees);
  static Vector3 QuaternionToEuler(const Quaternion& q);

 protected:
  // Called after the local values changed; derived transforms (rectangles) recompute from here.
  virtual void OnLocalChanged() {}

 private:
  friend class GameObject;
  friend class Lifecycle;
  void MarkWorldDirty();
  void CopyFrom(const Transform& other);

  Vector3 _localPosition{0, 0, 0};
  Quaternion _localRotation{1, 0, 0, 0};
  Vector3 _localScale{1, 1, 1};
  uint64_t _localVersion = 0;
  mutable Matrix4x4 _localToWorld{1.0f};
  mutable bool _worldDirty = true;
  mutable bool _childrenMaybeClean = false;  // a child computed its matrix since this was last marked
};

}  // namespace tulvi::engine
