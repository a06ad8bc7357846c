#pragma once
// Lifecycle: the engine's keeper of component hooks (engine internal). It brings Awake/OnEnable/OnDisable
// in line with the active and enabled flags, runs Start/Update/LateUpdate in tree order, holds the
// construction scopes of builders and the destroy queue flushed at the end of each frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tulvi::engine {

class Component;
class CoroutineScheduler;
class FrameTime;
class GameObject;
class Object;
class SceneManager;

class Lifecycle {
 public:
  Lifecycle(CoroutineScheduler& coroutines, FrameTime& time);
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;
  ~Lifecycle();

  void SetSceneManager(SceneManager* scenes) { _scenes = scenes; }
  SceneManager& Scenes() { return *_scenes; }
  CoroutineScheduler& Coroutines() { return _coroutines; }

  // The running engine's lifecycle, or null.
  static Lifecycle* Current();

  // The object's place or active flag changed: recomputes active-in-hierarchy below it and runs the
  // hooks that became due (deferred to the end of an open construction scope).
  void OnHierarchyChanged(GameObject* go);
  // A component was added or enabled/disabled.
  void OnComponentChanged(Component* c);

  // While a construction scope is open, hooks of new or changed objects wait until it closes; scopes nest
  // and each one runs the hooks of what it recorded when it closes.
  void BeginConstruction();
  void EndConstruction();
  bool Constructing() const { return !_scopes.empty(); }

  void DestroyObject(GameObject* go);
  void DestroyComponent(Component* c);
  void DestroyLater(Object* obj, float delaySeconds);
  // Frees a component taken off its object without running its hooks, at the end of the frame.
  void Retire(std::unique_ptr<Component> c);
  // Tells the awake components of go that its children changed / that its parent changed (whole subtree).
  void NotifyChildrenChanged(GameObject* go);
  void NotifyParentChanged(GameObject* go);
  // Destroys the objects whose delay ran out (game time).
  void ProcessDelayedDestroys();
  // OnDisable and OnDestroy of everything destroyed so far, then frees it.
  void FlushDestroyed();
  bool HasPendingDestroys() const { return !_queue.empty(); }

  // The Update phase: Start of components due to start, then Update.
  void RunUpdate();
  void RunLateUpdate();
  void DispatchApplicationPause(bool paused);
  void DispatchApplicationQuit();
  // Destroys every object of every scene and flushes (shutdown).
  void DestroyEverything();

  // The object tree changed shape (objects or components added, removed, moved, activated or
  // deactivated, scenes switched): the cached frame walk is rebuilt before its next use.
  void TreeChanged() { ++_treeVersion; }

  // Human-readable type name of a component, for logs.
  static std::string TypeName(const Component* c);

 private:
  struct Dying {
    std::unique_ptr<GameObject> object;
    std::unique_ptr<Component> component;
  };
  struct Delayed {
    ObjectId id;
    int64_t dueGameMicros;
  };

  void Sync(GameObject* go);
  void SyncComponent(Component* c);
  void CollectWalk(std::vector<Component*>& out);
  // The components of active objects in tree order: the cached walk while the tree kept its shape.
  // The caller owns the list while it runs hooks (which may change the tree) and hands it back.
  std::vector<Component*> TakeWalk(uint64_t& version);
  void ReturnWalk(std::vector<Component*>&& walk, uint64_t version);
  void DisableTree(GameObject* go);
  void DestroyTree(GameObject* go);
  void DisableDying(Component* c);
  void DestroyDying(Component* c);

  CoroutineScheduler& _coroutines;
  FrameTime& _time;
  SceneManager* _scenes = nullptr;
  std::vector<std::vector<Ref<GameObject>>> _scopes;
  std::vector<Dying> _queue;
  std::vector<Delayed> _delayed;
  std::vector<Component*> _walk;  // cached walk, valid while _walkFilled and _walkVersion == _treeVersion
  uint64_t _walkVersion = 0;
  uint64_t _treeVersion = 1;
  bool _walkFilled = false;
  std::vector<GameObject*> _stack;
  int _flushDepth = 0;
};

}  // namespace tulvi::engine
