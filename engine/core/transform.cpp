/*
 * Keeps each object's local position, rotation and scale, derives world values from the parent
 * chain, and edits the object tree. A setter writes the local value, raises the version, marks
 * cached matrices dirty and then calls OnLocalChanged; the matrix is rebuilt only when
 * LocalToWorldMatrix is next asked for it. World setters convert into the parent's space and go
 * through the local ones. The tree itself lives in the GameObjects: a parent's child list, or the
 * scene's root list, owns each object, and reparenting moves that ownership.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace tulvi::engine {
namespace {

constexpr float DEG = 3.14159265358979323846f / 180.0f;

float Normalize360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added, so this
  // second check brings it back to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

// An axis with a zero divisor gives 0 instead of infinity, which matters when a parent is scaled
// flat.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
  return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

}  // namespace

Transform::~Transform() = default;

Quaternion Transform::EulerToQuaternion(const Vector3& degrees) {
  // Turns in the plane (z alone) are the common case: one sine and cosine, the same quaternion.
  if (degrees.x == 0.0f && degrees.y == 0.0f) return glm::angleAxis(degrees.z * DEG, Vector3(0, 0, 1));
  Quaternion qx = glm::angleAxis(degrees.x * DEG, Vector3(1, 0, 0));
  Quaternion qy = glm::angleAxis(degrees.y * DEG, Vector3(0, 1, 0));
  Quaternion qz = glm::angleAxis(degrees.z * DEG, Vector3(0, 0, 1));
  // The rightmost factor acts first: z, then x, then y. QuaternionToEuler relies on this same
  // order.
  return qy * qx * qz;
}

Vector3 Transform::QuaternionToEuler(const Quaternion& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major (m[column][row]).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float m12 = m[2][1];
  // In this order the element equals -sin(x). Rounding can push it just past 1, where asin would
  // give NaN, hence the clamp. The result lies in -90..90 before normalising, so a pitch of -30
  // reads back as 330.
  float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  // Within about 0.8 degrees of vertical the cosine of x nears 0, and both atan2 calls below would
  // work on almost nothing but rounding noise.
  if (std::abs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // Yaw and roll turn about the same axis here, so only their combination survives: pitch 90,
    // yaw 30, roll 10 reads back as pitch 90, yaw 20, roll 0, the same orientation.
    z = 0;
  }
  return {Normalize360(x / DEG), Normalize360(y / DEG), Normalize360(z / DEG)};
}

// A dirty transform has only dirty descendants (a child's matrix is computed from its parent's, which
// cleans the parent first), so the walk stops where no child was cleaned since the last marking; a write
// to a transform whose children never computed their matrices touches nothing but itself.
void Transform::MarkWorldDirty() {
  _worldDirty = true;
  if (!_childrenMaybeClean) return;
  _childrenMaybeClean = false;
  if (GameObject* go = GetGameObject())
    for (auto& child : go->_children) child->_transform->MarkWorldDirty();
}

// Writes the fields directly: the version is not raised, OnLocalChanged is not called and
// descendants are not marked dirty.
void Transform::CopyFrom(const Transform& other) {
  _localPosition = other._localPosition;
  _localRotation = other._localRotation;
  _localScale = other._localScale;
  _worldDirty = true;
}

void Transform::SetLocalPosition(const Vector3& p) {
  _localPosition = p;
  ++_localVersion;
  MarkWorldDirty();
  // Comes last so that an override sees the new value, the new version and a matrix already marked
  // dirty. The other local setters keep the same order.
  OnLocalChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // The matrix conversion expects a unit quaternion, and repeated products drift away from unit
  // length.
  _localRotation = glm::normalize(q);
  ++_localVersion;
  MarkWorldDirty();
  OnLocalChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
  _localScale = s;
  ++_localVersion;
  MarkWorldDirty();
  OnLocalChanged();
}

Vector3 Transform::LocalEulerAngles() const {
  return QuaternionToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  SetLocalRotation(EulerToQuaternion(degrees));
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
  if (_worldDirty) {
    // Scale applies first, then rotation, then translation: with scale 2, a 90 degree z turn and
    // position (5, 0, 0), the local point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5,
    // 2, 0).
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(Matrix4x4(1.0f), _localScale);
    Transform* parent = Parent();
    if (parent) {
      _localToWorld = parent->LocalToWorldMatrix() * local;
      // MarkWorldDirty on the parent descends only when this flag is set; without it this clean
      // matrix would go stale when the parent moves.
      parent->_childrenMaybeClean = true;
    } else {
      _localToWorld = local;
    }
    _worldDirty = false;
  }
  return _localToWorld;
}

// Inverts afresh on each call, so keep the result when converting many points. The inverse exists
// only if no scale along the chain is zero.
Matrix4x4 Transform::WorldToLocalMatrix() const {
  return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
  return Vector3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
  Transform* parent = Parent();
  SetLocalPosition(parent ? Vector3(parent->WorldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}

// Multiplies the chain's quaternions instead of extracting a rotation from the matrix, so scale
// cannot distort it. The cost grows with depth, as nothing is cached.
Quaternion Transform::Rotation() const {
  Transform* parent = Parent();
  return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
  Transform* parent = Parent();
  // Removes the parent's world turn from the left: for a world z turn of 90 under a parent turned
  // by 30, the local turn is 60.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

Vector3 Transform::EulerAngles() const {
  return QuaternionToEuler(Rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
  SetRotation(EulerToQuaternion(degrees));
}

Vector3 Transform::LossyScale() const {
  Transform* parent = Parent();
  return parent ? parent->LossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const {
  return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
  // A w of 0 drops the translation column, whereas TransformPoint uses 1 to include it.
  return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(WorldToLocalMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, ESpace relativeTo) {
  // A Self delta is turned but not scaled: on an object rotated 90 degrees about z, (1, 0, 0)
  // moves it by (0, 1, 0) in the world at any scale.
  SetPosition(Position() + (relativeTo == ESpace::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, ESpace relativeTo) {
  Quaternion r = EulerToQuaternion(eulerDegrees);
  if (relativeTo == ESpace::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(_localRotation * r);
  } else {
    SetRotation(r * Rotation());
  }
}

Vector3 Transform::Right() const {
  return Rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::Up() const {
  return Rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::Forward() const {
  return Rotation() * Vector3(0, 0, 1);
}

Transform* Transform::Parent() const {
  GameObject* go = GetGameObject();
  return go && go->_parent ? go->_parent->_transform : nullptr;
}

Transform* Transform::Root() const {
  GameObject* go = GetGameObject();
  return go ? go->Root()->_transform : nullptr;
}

int Transform::ChildCount() const {
  GameObject* go = GetGameObject();
  return go ? static_cast<int>(go->_children.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  GameObject* go = GetGameObject();
  if (!go || index < 0 || index >= ChildCount()) return nullptr;
  return go->_children[index]->_transform;
}

int Transform::GetSiblingIndex() const {
  GameObject* go = GetGameObject();
  if (!go) return 0;
  const auto& siblings = go->Siblings();
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == go) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = GetGameObject();
  if (!go || go->IsDestroyed()) return;
  auto& siblings = go->Siblings();
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (siblings.empty() || from == to) return;
  // Ownership is taken out first so that erase destroys only an empty slot. The target index
  // counts after removal: moving A from 0 to 2 in A B C D leaves B C D, and inserting at 2 gives B
  // C A D.
  auto owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(owned));
  if (Lifecycle* lc = Lifecycle::Current()) {
    lc->TreeChanged();
    if (go->_parent) lc->NotifyChildrenChanged(go->_parent);
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(GetGameObject()->Siblings().size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty segments are skipped, so "/Popup//Title" finds the same object as "Popup/Title".
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (int i = 0; i < current->ChildCount(); ++i) {
      Transform* child = current->GetChild(i);
      if (child->GetGameObject()->Name() == name) {
        // The first child with the name is taken and there is no backtracking: if two children are
        // called "Popup" and only the second has a "Title", the result is null.
        next = child;
        break;
      }
    }
    current = next;
  }
  // An empty path, or one of slashes alone, never leaves this transform and gives null.
  return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  if (!ancestor) return false;
  for (const Transform* t = this; t; t = t->Parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* go = GetGameObject();
  if (!go || go->IsDestroyed()) return;
  GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
  // Setting the same parent again changes nothing, so the object also keeps its place among its
  // siblings.
  if (newParent == go->_parent) return;
  if (newParent && newParent->IsDestroyed()) {
    Log::Error("\"{}\" not moved: its new parent is destroyed", go->_name);
    return;
  }
  // IsChildOf is true for the object itself, so this also stops self-parenting. Such a move would
  // leave the subtree owning itself, cut off from the scene.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("\"{}\" not moved: it cannot become a child of its own subtree", go->_name);
    return;
  }
  // World values and the scene are read while the old parent chain is still in place; after the
  // move they would describe the new one.
  Vector3 worldPosition = Position();
  Quaternion worldRotation = Rotation();
  Vector3 worldScale = LossyScale();
  Scene* scene = go->GetScene();
  GameObject* oldParent = go->_parent;

  auto& siblings = go->Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [go](const auto& p) { return p.get() == go; });
  if (it == siblings.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  if (newParent) {
    go->_parent = newParent;
    // Only a root stores its scene here; under a parent the pointer is cleared.
    go->_scene = nullptr;
    newParent->_children.push_back(std::move(owned));
  } else {
    go->_parent = nullptr;
    go->_scene = scene;
    scene->_roots.push_back(std::move(owned));
  }
  // Needed even when the local values stay, because the cached matrices still contain the old
  // parent.
  MarkWorldDirty();
  if (worldPositionStays) {
    Transform* p = Parent();
    // World x 10 under an unrotated, unscaled parent at x 4 becomes local 6. The fields are
    // written directly so that the three changes raise the version and call OnLocalChanged once.
    _localPosition = p ? Vector3(p->WorldToLocalMatrix() * Vector4(worldPosition, 1.0f)) : worldPosition;
    _localRotation = p ? glm::normalize(glm::inverse(p->Rotation()) * worldRotation) : worldRotation;
    _localScale = p ? SafeDivide(worldScale, p->LossyScale()) : worldScale;
    ++_localVersion;
    MarkWorldDirty();
    OnLocalChanged();
  }
  // Notified last, when the tree and the local values are final.
  if (Lifecycle* lc = Lifecycle::Current()) {
    lc->OnHierarchyChanged(go);
    lc->NotifyParentChanged(go);
    if (oldParent) lc->NotifyChildrenChanged(oldParent);
    if (newParent) lc->NotifyChildrenChanged(newParent);
  } else {
    go->UpdateActiveInHierarchy();
  }
}

void Transform::DestroyChildren() {
  while (ChildCount() > 0) Object::Destroy(GetChild(ChildCount() - 1)->GetGameObject());
}

// Taking index 0 each time appends the children to the scene's roots in their existing order.
void Transform::DetachChildren() {
  while (ChildCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace tulvi::engine
