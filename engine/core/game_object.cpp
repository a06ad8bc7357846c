/*
 * Builds, changes and searches the object tree. A parent owns its children, a scene owns its roots
 * and an object owns its components; the plain pointers between them are links without ownership.
 * Creating, activating and attaching first put the tree into its new shape and then report to the
 * current Lifecycle, if one exists. Searches walk pre-order with a match function, a name or a
 * tag, and the scene-wide ones start from the roots of the loaded scenes.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace tulvi::engine {
namespace {

// An inactive object ends the walk for its whole subtree, since nothing below it can be active in
// the hierarchy. With firstOnly the caller must pass an empty out: a non-empty one is the signal
// that stops the recursion on the way back up.
void CollectInChildren(const GameObject* go, detail::ComponentPredicate match, bool includeInactive,
                       bool firstOnly, std::vector<Component*>& out) {
  if (!includeInactive && !go->ActiveInHierarchy()) return;
  for (int i = 0; i < go->ComponentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (match(c)) {
      out.push_back(c);
      if (firstOnly) return;
    }
  }
  Transform* t = go->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) {
    CollectInChildren(t->GetChild(i)->GetGameObject(), match, includeInactive, firstOnly, out);
    if (firstOnly && !out.empty()) return;
  }
}

// Matches a path of names ("A/B/C") downward from go's children.
GameObject* FindBelow(const GameObject* go, std::string_view path, bool activeOnly) {
  Transform* t = go->GetTransform()->Find(path);
  if (!t) return nullptr;
  GameObject* found = t->GetGameObject();
  return activeOnly && !found->ActiveInHierarchy() ? nullptr : found;
}

// The object's own name is tested before its children, so an ancestor wins over a descendant of
// the same name.
GameObject* FindByName(GameObject* go, std::string_view name) {
  if (!go->ActiveInHierarchy()) return nullptr;
  if (go->Name() == name) return go;
  Transform* t = go->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i)
    if (GameObject* found = FindByName(t->GetChild(i)->GetGameObject(), name)) return found;
  return nullptr;
}

void CollectWithTag(GameObject* go, std::string_view tag, bool firstOnly, std::vector<GameObject*>& out) {
  if (!go->ActiveInHierarchy()) return;
  if (go->CompareTag(tag)) {
    out.push_back(go);
    if (firstOnly) return;
  }
  Transform* t = go->GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) {
    CollectWithTag(t->GetChild(i)->GetGameObject(), tag, firstOnly, out);
    if (firstOnly && !out.empty()) return;
  }
}

// Empty when no engine is running, so the scene-wide searches then give null or an empty list.
std::vector<Scene*> Scenes() {
  Lifecycle* lc = Lifecycle::Current();
  if (!lc) return {};
  return lc->Scenes().LoadedScenes();
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// Popping from the back fixes the order, which a vector's own cleanup does not promise. The
// children still exist while this object's components are destroyed.
GameObject::~GameObject() {
  // Components go in reverse order of addition, the Transform last.
  while (!_components.empty()) _components.pop_back();
  _children.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Lifecycle* lc = Lifecycle::Current();
  if (!lc) {
    Log::Error("GameObject \"{}\" not created: no engine is running", name);
    return nullptr;
  }
  if (parent && parent->IsDestroyed()) {
    Log::Error("GameObject \"{}\" not created: its parent is destroyed", name);
    return nullptr;
  }
  // std::make_unique cannot reach the private constructor. The raw pointer is taken now because
  // owned is empty once it has been moved into the tree.
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  auto transform = std::make_unique<Transform>();
  transform->_gameObject = go;
  go->_transform = transform.get();
  // Slot 0 belongs to the Transform: ReplaceTransform swaps exactly this slot, and the destructor
  // reaches it last.
  go->_components.push_back(std::move(transform));
  GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
  if (parentObject) {
    go->_parent = parentObject;
    parentObject->_children.push_back(std::move(owned));
  } else {
    Scene& scene = lc->Scenes().GetActiveScene();
    go->_scene = &scene;
    scene._roots.push_back(std::move(owned));
  }
  // Reported once the object is owned and linked, so its parent or scene can already be found from
  // it.
  lc->OnHierarchyChanged(go);
  if (parentObject) lc->NotifyChildrenChanged(parentObject);
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer {} of \"{}\" is outside 0..31; kept {}", layer, _name, _layer);
    return;
  }
  _layer = layer;
}

// Climbs to the root on each call, so an object that moves with its root needs no update of its
// own.
Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (g->_parent) g = g->_parent;
  return g->_scene;
}

GameObject* GameObject::Root() {
  GameObject* g = this;
  while (g->_parent) g = g->_parent;
  return g;
}

// An object with neither parent nor scene gets a shared empty vector, which keeps the reference
// valid. Nothing may be added to it, as all such objects share it.
std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  if (_parent) return _parent->_children;
  static std::vector<std::unique_ptr<GameObject>> none;
  return _scene ? _scene->_roots : none;
}

// Reads the parent's stored flag, so that flag must be current: each object sets its own before
// descending. An object with _activeSelf true under an inactive parent becomes inactive here. No
// component callbacks are made from this walk.
void GameObject::UpdateActiveInHierarchy() {
  bool active = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  _activeInHierarchy = active;
  for (auto& child : _children) child->UpdateActiveInHierarchy();
}

// On a destroyed object, or when the value is unchanged, the flag is stored and nothing is
// reported. Otherwise it must be stored before the lifecycle is told. Without an engine the
// hierarchy flags are refreshed directly.
void GameObject::SetActive(bool active) {
  if (IsDestroyed() || _activeSelf == active) {
    _activeSelf = active;
    return;
  }
  _activeSelf = active;
  if (Lifecycle* lc = Lifecycle::Current()) {
    lc->OnHierarchyChanged(this);
  } else {
    UpdateActiveInHierarchy();
  }
}

// On failure the component is freed on return, and AddComponent hands out null instead of its
// pointer. On success the owner link is set before the lifecycle hears of the component.
bool GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (IsDestroyed()) {
    Log::Error("component not added: \"{}\" is destroyed", _name);
    return false;
  }
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  if (Lifecycle* lc = Lifecycle::Current()) lc->OnComponentChanged(c);
  return true;
}

// Rethrowing is how the stored exception's type is recovered: std::exception has a text to log,
// anything else is logged without one.
void GameObject::ReportConstructionFailure(std::exception_ptr error) const {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Error("component for \"{}\" not added: its constructor threw: {}", _name, e.what());
  } catch (...) {
    Log::Error("component for \"{}\" not added: its constructor threw", _name);
  }
}

bool GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
  if (IsDestroyed()) {
    Log::Error("transform not replaced: \"{}\" is destroyed", _name);
    return false;
  }
  Transform* old = _transform;
  Transform* fresh = transform.get();
  fresh->_gameObject = this;
  // Values are copied while both transforms are alive and before the old one leaves its slot.
  fresh->CopyFrom(*old);
  std::unique_ptr<Component> previous = std::move(_components.front());
  _components.front() = std::move(transform);
  _transform = fresh;
  // The children now hang below a different transform object, so their world values are marked for
  // renewal.
  for (auto& child : _children) child->_transform->MarkWorldDirty();
  // The old transform may still sit in this frame's walk: it is freed with the destroyed objects.
  if (Lifecycle* lc = Lifecycle::Current()) {
    // Without an engine nobody takes the old transform over, and it is freed when this method
    // returns. Either way, pointers taken earlier from GetTransform still name the old one.
    lc->Retire(std::move(previous));
    lc->OnComponentChanged(fresh);
  }
  return true;
}

// Does nothing when no engine is running.
void GameObject::RequestDestroy() {
  if (Lifecycle* lc = Lifecycle::Current()) lc->DestroyObject(this);
}

Component* GameObject::GetComponentAt(int index) const {
  if (index < 0 || index >= ComponentCount()) return nullptr;
  return _components[index].get();
}

// Components are tested in the order they were added, so the Transform in slot 0 comes first and
// the earliest match wins.
Component* GameObject::FindComponent(detail::ComponentPredicate match) const {
  for (const auto& c : _components)
    if (match(c.get())) return c.get();
  return nullptr;
}

std::vector<Component*> GameObject::FindComponents(detail::ComponentPredicate match) const {
  std::vector<Component*> out;
  for (const auto& c : _components)
    if (match(c.get())) out.push_back(c.get());
  return out;
}

Component* GameObject::FindComponentInChildren(detail::ComponentPredicate match, bool includeInactive) const {
  std::vector<Component*> out;
  CollectInChildren(this, match, includeInactive, true, out);
  return out.empty() ? nullptr : out.front();
}

std::vector<Component*> GameObject::FindComponentsInChildren(detail::ComponentPredicate match,
                                                             bool includeInactive) const {
  std::vector<Component*> out;
  CollectInChildren(this, match, includeInactive, false, out);
  return out;
}

Component* GameObject::FindComponentInParent(detail::ComponentPredicate match, bool includeInactive) const {
  for (const GameObject* g = this; g; g = g->_parent) {
    // Skips this object but keeps climbing: an inactive child can have an active parent, whose
    // components still count.
    if (!includeInactive && !g->_activeInHierarchy) continue;
    if (Component* c = g->FindComponent(match)) return c;
  }
  return nullptr;
}

Component* GameObject::FindFirstComponentInScenes(detail::ComponentPredicate match, bool includeInactive) {
  for (Scene* scene : Scenes())
    for (GameObject* root : scene->GetRootGameObjects())
      if (Component* c = root->FindComponentInChildren(match, includeInactive)) return c;
  return nullptr;
}

std::vector<Component*> GameObject::FindAllComponentsInScenes(detail::ComponentPredicate match,
                                                              bool includeInactive) {
  std::vector<Component*> out;
  // One list serves all roots, which works because firstOnly is false: earlier matches do not stop
  // later walks.
  for (Scene* scene : Scenes())
    for (GameObject* root : scene->GetRootGameObjects())
      CollectInChildren(root, match, includeInactive, false, out);
  return out;
}

// Three forms are told apart. "Title" is searched at any depth, "/Canvas" matches a root only, and
// "Canvas/Popup" matches the root "Canvas" and then looks up "Popup" below it.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  bool fromRoot = nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  // Searched after the leading '/' is removed, so "/Canvas" counts as a single name with no
  // further path.
  size_t slash = nameOrPath.find('/');
  for (Scene* scene : Scenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (slash == std::string_view::npos && !fromRoot) {
        if (GameObject* found = FindByName(root, nameOrPath)) return found;
        continue;
      }
      // A path: its first name is a root, the rest is looked up below it.
      std::string_view first = nameOrPath.substr(0, slash);
      // When the rest of the path is not found below this root, the loop goes on to other roots of
      // the same name.
      if (root->Name() != first || !root->ActiveInHierarchy()) continue;
      if (slash == std::string_view::npos) return root;
      if (GameObject* found = FindBelow(root, nameOrPath.substr(slash + 1), true)) return found;
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : Scenes())
    for (GameObject* root : scene->GetRootGameObjects()) {
      // The list is still empty on entry for each root, as firstOnly needs, because the first
      // match returns at once.
      CollectWithTag(root, tag, true, out);
      if (!out.empty()) return out.front();
    }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (Scene* scene : Scenes())
    for (GameObject* root : scene->GetRootGameObjects()) CollectWithTag(root, tag, false, out);
  return out;
}

// Names are put in front while climbing: "Title", then "Popup/Title", then "Canvas/Popup/Title".
std::string GameObject::Path() const {
  std::string path = _name;
  for (const GameObject* g = _parent; g; g = g->_parent) path = g->_name + "/" + path;
  return path;
}

}  // namespace tulvi::engine
