/*
 * Keeps component hooks in step with the state of the object tree. Changes arrive through
 * OnHierarchyChanged and OnComponentChanged, which either run the due hooks at once or record the
 * object in the innermost construction scope for EndConstruction. Destroying works in two stages:
 * the target is marked and moved into _queue, and FlushDestroyed later runs the hooks still owed
 * and frees it, so raw pointers held by running loops stay usable until a flush. The frame phases
 * share one cached walk, which goes stale when _treeVersion moves. SetSceneManager has to come
 * before the first walk.
 */
#include "engine/core/lifecycle.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/coroutine_scheduler.h"
#include "engine/core/engine.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type_name.h"

namespace tulvi::engine {
namespace {

// Runs one hook; an exception is logged and goes no further (the frame goes on).
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{}.{} on \"{}\" threw: {}", Lifecycle::TypeName(c), hook, c->Name(), e.what());
  } catch (...) {
    Log::Error("{}.{} on \"{}\" threw", Lifecycle::TypeName(c), hook, c->Name());
  }
}

// Hooks may add or remove entries of the list being walked, which would invalidate its iterators,
// so callers loop over this copy of the pointers.
std::vector<GameObject*> Snapshot(const std::vector<std::unique_ptr<GameObject>>& list) {
  std::vector<GameObject*> out;
  out.reserve(list.size());
  for (const auto& g : list) out.push_back(g.get());
  return out;
}

std::vector<Component*> Snapshot(const std::vector<std::unique_ptr<Component>>& list) {
  std::vector<Component*> out;
  out.reserve(list.size());
  for (const auto& c : list) out.push_back(c.get());
  return out;
}

}  // namespace

Lifecycle::Lifecycle(CoroutineScheduler& coroutines, FrameTime& time)
    : _coroutines(coroutines), _time(time) {}

// Defined here because freeing Dying entries needs the full GameObject and Component types, which
// the header only declares.
Lifecycle::~Lifecycle() = default;

Lifecycle* Lifecycle::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->GetLifecycle() : nullptr;
}

std::string Lifecycle::TypeName(const Component* c) {
  // typeid of the dereferenced pointer gives the derived type rather than Component; c must not be
  // null.
  return tulvi::engine::TypeName(typeid(*c));
}

void Lifecycle::OnHierarchyChanged(GameObject* go) {
  TreeChanged();
  // The active flags are brought up to date even inside a scope; only the hooks wait.
  go->UpdateActiveInHierarchy();
  if (!_scopes.empty()) {
    _scopes.back().push_back(go);
    return;
  }
  Sync(go);
}

void Lifecycle::OnComponentChanged(Component* c) {
  TreeChanged();
  if (!_scopes.empty()) {
    // Records the whole object, so closing the scope syncs its other components and its children
    // too.
    _scopes.back().push_back(c->_gameObject);
    return;
  }
  SyncComponent(c);
}

void Lifecycle::BeginConstruction() {
  _scopes.emplace_back();
}

void Lifecycle::EndConstruction() {
  if (_scopes.empty()) return;
  // Taken off the stack before any hook runs, so changes made by those hooks are not recorded into
  // the scope that is closing.
  std::vector<Ref<GameObject>> recorded = std::move(_scopes.back());
  _scopes.pop_back();
  // A recorded object below another recorded one is covered by the ancestor's walk.
  std::vector<GameObject*> tops;
  // With records A, B, A, where B is a child of A, the first A goes into tops, B is covered by A
  // and the second A is already listed, so A is synced once. Objects destroyed inside the scope
  // read as null and are skipped.
  for (const Ref<GameObject>& ref : recorded) {
    GameObject* go = ref.Get();
    if (!go || std::find(tops.begin(), tops.end(), go) != tops.end()) continue;
    bool covered = false;
    for (GameObject* a = go->_parent; a && !covered; a = a->_parent)
      covered = std::any_of(recorded.begin(), recorded.end(),
                            [a](const Ref<GameObject>& r) { return r.Get() == a; });
    if (!covered) tops.push_back(go);
  }
  // Hooks of an earlier top may destroy a later one, hence the check on each turn.
  for (GameObject* go : tops)
    if (!go->IsDestroyed()) {
      if (!_scopes.empty()) {
        _scopes.back().push_back(go);  // an enclosing scope takes over
      } else {
        Sync(go);
      }
    }
}

// Activation goes top down, an object's components before its children; deactivation is the exact
// reverse, last child first, then components from last to first. The _gameObject and _parent
// checks skip entries that a hook has moved elsewhere in the meantime.
void Lifecycle::Sync(GameObject* go) {
  if (go->IsDestroyed()) return;
  if (go->_activeInHierarchy) {
    for (Component* c : Snapshot(go->_components))
      if (c->_gameObject == go) SyncComponent(c);
    for (GameObject* child : Snapshot(go->_children))
      if (child->_parent == go) Sync(child);
  } else {
    std::vector<GameObject*> children = Snapshot(go->_children);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if ((*it)->_parent == go) Sync(*it);
    std::vector<Component*> components = Snapshot(go->_components);
    for (auto it = components.rbegin(); it != components.rend(); ++it)
      if ((*it)->_gameObject == go) SyncComponent(*it);
  }
}

// Compares what the flags ask for with what the component was last told (_enabledState) and runs
// the missing hook, so a repeated call without a change runs nothing. A disabled component on an
// active object still gets Awake, but no OnEnable until _enabled is set.
void Lifecycle::SyncComponent(Component* c) {
  if (c->IsDestroyed()) return;
  GameObject* go = c->_gameObject;
  if (go->_activeInHierarchy && !c->_awoken) {
    // Set before the hook, like _enabledState below: a hook that leads back here must not run
    // twice, and one that throws is not tried again.
    c->_awoken = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
    if (c->IsDestroyed()) return;
  }
  // Read after Awake, which may have disabled the component or deactivated its object.
  bool want = go->_activeInHierarchy && c->_enabled && c->_awoken;
  if (want && !c->_enabledState) {
    c->_enabledState = true;
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!want && c->_enabledState) {
    c->_enabledState = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
  }
  // Disabling just the component leaves its coroutines running; they stop once the object is
  // inactive.
  if (!c->IsDestroyed() && !go->_activeInHierarchy && c->_coroutines > 0) _coroutines.StopAll(c);
}

void Lifecycle::DestroyObject(GameObject* go) {
  if (go->IsDestroyed()) return;
  TreeChanged();
  // Unreachable at once: every id in the subtree goes stale and every sequence stops.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->MarkDestroyed();
    for (auto& c : g->_components) {
      c->MarkDestroyed();
      if (c->_coroutines > 0) _coroutines.StopAll(c.get());
    }
    for (auto& child : g->_children) stack.push_back(child.get());
  }
  GameObject* parent = go->_parent;
  auto& siblings = go->Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [go](const auto& p) { return p.get() == go; });
  if (it == siblings.end()) return;
  Dying dying;
  // Ownership passes from the sibling list to the queue, which keeps the subtree allocated for its
  // last hooks.
  dying.object = std::move(*it);
  siblings.erase(it);
  go->_scene = nullptr;
  _queue.push_back(std::move(dying));
  // Comes last, so the hooks it runs find the object already gone from the sibling list.
  if (parent) NotifyChildrenChanged(parent);
}

void Lifecycle::Retire(std::unique_ptr<Component> c) {
  TreeChanged();
  c->MarkDestroyed();
  // With both flags cleared, DisableDying and DestroyDying skip c and the flush merely frees it.
  c->_awoken = false;
  c->_enabledState = false;
  Dying dying;
  dying.component = std::move(c);
  _queue.push_back(std::move(dying));
}

// Disabled components are told as well, provided their Awake has run; NotifyParentChanged follows
// the same rule.
void Lifecycle::NotifyChildrenChanged(GameObject* go) {
  TreeChanged();
  if (go->IsDestroyed()) return;
  for (Component* c : Snapshot(go->_components))
    if (!c->IsDestroyed() && c->_awoken)
      Guarded(c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
}

void Lifecycle::NotifyParentChanged(GameObject* go) {
  if (go->IsDestroyed()) return;
  for (Component* c : Snapshot(go->_components))
    if (!c->IsDestroyed() && c->_awoken)
      Guarded(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
  for (GameObject* child : Snapshot(go->_children))
    if (child->_parent == go) NotifyParentChanged(child);
}

void Lifecycle::DestroyComponent(Component* c) {
  if (c->IsDestroyed()) return;
  TreeChanged();
  GameObject* go = c->_gameObject;
  c->MarkDestroyed();
  if (c->_coroutines > 0) _coroutines.StopAll(c);
  auto& list = go->_components;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  Dying dying;
  dying.component = std::move(*it);
  list.erase(it);
  _queue.push_back(std::move(dying));
}

void Lifecycle::DestroyLater(Object* obj, float delaySeconds) {
  // Keeps the id instead of the pointer, so an object freed before its time resolves to null. With
  // the game clock at 2,000,000 and a delay of 1.5 s, the entry falls due at 3,500,000.
  _delayed.push_back({obj->Id(), _time.GameMicros() + SecondsToMicros(delaySeconds)});
}

void Lifecycle::ProcessDelayedDestroys() {
  if (_delayed.empty()) return;
  std::vector<Delayed> due;
  // Takes out the entries that are due and those whose object is already gone. Destroying waits
  // until erase_if is done, because it can run hooks that call DestroyLater and grow _delayed.
  std::erase_if(_delayed, [&](const Delayed& d) {
    if (d.dueGameMicros > _time.GameMicros() && Object::Resolve(d.id)) return false;
    due.push_back(d);
    return true;
  });
  // Resolved once more, since an earlier entry may have destroyed this object, for example as its
  // parent; Destroy ignores null.
  for (const Delayed& d : due) Object::Destroy(Object::Resolve(d.id));
}

// Uses the order Sync has for deactivation: children before their parent, components from last to
// first.
void Lifecycle::DisableTree(GameObject* go) {
  std::vector<GameObject*> children = Snapshot(go->_children);
  for (auto it = children.rbegin(); it != children.rend(); ++it) DisableTree(*it);
  std::vector<Component*> components = Snapshot(go->_components);
  for (auto it = components.rbegin(); it != components.rend(); ++it) DisableDying(*it);
}

void Lifecycle::DestroyTree(GameObject* go) {
  std::vector<GameObject*> children = Snapshot(go->_children);
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyTree(*it);
  std::vector<Component*> components = Snapshot(go->_components);
  for (auto it = components.rbegin(); it != components.rend(); ++it) DestroyDying(*it);
}

void Lifecycle::DisableDying(Component* c) {
  if (!c->_enabledState) return;
  c->_enabledState = false;
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void Lifecycle::DestroyDying(Component* c) {
  // A component whose object was never active has had no Awake and so gets no OnDestroy.
  if (!c->_awoken) return;
  c->_awoken = false;
  Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
}

void Lifecycle::FlushDestroyed() {
  if (_flushDepth > 0) return;  // a hook destroyed something: the running flush picks it up
  ++_flushDepth;
  // Holds everything until the last round is over, so hooks of later rounds can still reach
  // objects destroyed in earlier ones.
  std::vector<Dying> graveyard;
  // Hooks may destroy more; a few rounds settle any sane chain.
  for (int round = 0; round < 64 && !_queue.empty(); ++round) {
    std::vector<Dying> batch = std::move(_queue);
    _queue.clear();
    for (Dying& d : batch) {
      if (d.object) {
        // OnDisable goes through the whole subtree before the first OnDestroy.
        DisableTree(d.object.get());
        DestroyTree(d.object.get());
      } else {
        DisableDying(d.component.get());
        DestroyDying(d.component.get());
      }
      graveyard.push_back(std::move(d));
    }
  }
  if (!_queue.empty())
    Log::Error("destroy flush stopped after 64 rounds; {} objects wait for the next frame", _queue.size());
  // Freed while _flushDepth is still raised, so a destructor that asks for a flush returns at
  // once.
  graveyard.clear();
  --_flushDepth;
}

// Depth-first walk with an explicit stack. Entries are pushed in reverse so that they pop in
// order: roots A and B, with C and D below A, give A, C, D, B. _stack is borrowed just to reuse
// its memory.
void Lifecycle::CollectWalk(std::vector<Component*>& out) {
  out.clear();
  std::vector<GameObject*> stack;
  stack.swap(_stack);
  stack.clear();
  for (Scene* scene : _scenes->LoadedScenes()) {
    const auto& roots = scene->_roots;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // Skipping an inactive object leaves out its whole subtree, as its children are never
      // pushed.
      if (!go->_activeInHierarchy) continue;
      // A plain Transform (always first) has no hooks; derived transforms may.
      auto& components = go->_components;
      const Component& head = *components.front();
      size_t first = typeid(head) == typeid(Transform) ? 1 : 0;
      for (size_t i = first; i < components.size(); ++i) out.push_back(components[i].get());
      for (auto it = go->_children.rbegin(); it != go->_children.rend(); ++it) stack.push_back(it->get());
    }
  }
  stack.swap(_stack);
}

// Moves the cached list out, so a nested walk started by a hook fills a list of its own and not
// the one in use. version is the tree's state before any hook: if it is 7 and a hook adds a
// component, _treeVersion becomes 8, the list comes back labelled 7 and is rebuilt on the next
// call.
std::vector<Component*> Lifecycle::TakeWalk(uint64_t& version) {
  std::vector<Component*> walk;
  walk.swap(_walk);
  const bool fresh = _walkFilled && _walkVersion == _treeVersion;
  _walkFilled = false;
  version = _treeVersion;
  if (!fresh) CollectWalk(walk);
  return walk;
}

void Lifecycle::ReturnWalk(std::vector<Component*>&& walk, uint64_t version) {
  if (_walkFilled) return;  // a nested walk already put its list back
  _walk = std::move(walk);
  _walkVersion = version;
  _walkFilled = true;
}

// The Start pass ends before the first Update call. A component created by one of these hooks is
// not in walk, and one enabled after its turn in the Start pass lacks _started, so both wait for
// the next call.
void Lifecycle::RunUpdate() {
  uint64_t version = 0;
  std::vector<Component*> walk = TakeWalk(version);
  for (Component* c : walk) {
    if (c->IsDestroyed() || !c->_enabledState || c->_started) continue;
    c->_started = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
  for (Component* c : walk) {
    if (c->IsDestroyed() || !c->_enabledState || !c->_started) continue;
    Guarded(c, "Update", [c] { c->Update(); });
  }
  ReturnWalk(std::move(walk), version);
}

void Lifecycle::RunLateUpdate() {
  uint64_t version = 0;
  std::vector<Component*> walk = TakeWalk(version);
  for (Component* c : walk) {
    // Components enabled since the last Start pass are left out here until they have had their
    // Start.
    if (c->IsDestroyed() || !c->_enabledState || !c->_started) continue;
    Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
  }
  ReturnWalk(std::move(walk), version);
}

// Builds a list of its own and leaves the cache alone. Unlike Update, this hook asks only for the
// enabled state, so it can reach a component before its Start; the quit hook does the same.
void Lifecycle::DispatchApplicationPause(bool paused) {
  std::vector<Component*> walk;
  CollectWalk(walk);
  for (Component* c : walk)
    if (!c->IsDestroyed() && c->_enabledState)
      Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Lifecycle::DispatchApplicationQuit() {
  std::vector<Component*> walk;
  CollectWalk(walk);
  for (Component* c : walk)
    if (!c->IsDestroyed() && c->_enabledState)
      Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void Lifecycle::DestroyEverything() {
  _scopes.clear();
  _delayed.clear();
  // Last hooks may create new objects, so passes repeat until one finds no roots, at most 16
  // times.
  for (int round = 0; round < 16; ++round) {
    bool any = false;
    for (Scene* scene : _scenes->LoadedScenes()) {
      for (GameObject* root : Snapshot(scene->_roots)) {
        any = true;
        DestroyObject(root);
      }
    }
    FlushDestroyed();
    if (!any) break;
  }
}

}  // namespace tulvi::engine
