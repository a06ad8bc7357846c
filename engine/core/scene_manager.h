#pragma once
// SceneManager: scenes registered by name with a builder function, loaded one at a time.
//
// Loading replaces the active scene: every object of the current scene is destroyed (OnDisable and
// OnDestroy run first), a new empty scene of that name becomes active, its builder runs (objects it
// creates get Awake/OnEnable when it returns, Start on the next frame), then sceneLoaded is raised.
// Objects in the persistent scene (DontDestroyOnLoad) are kept. Every load is logged with the name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace tulvi::engine {

class Object;
class Lifecycle;
class FrameTime;

class SceneManager {
 public:
  // Builds a scene's content: creates its objects (roots go into the scene being loaded).
  using Builder = std::function<void(Scene& scene)>;

  static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

  SceneManager(Lifecycle& lifecycle, FrameTime& time);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // The scene manager of the running engine. Only valid while an engine exists.
  static SceneManager& Main();

  // Registers (or replaces) the builder of a scene. Build indices follow the first registration order.
  void Register(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;
  std::vector<std::string> RegisteredNames() const;

  // Replaces the active scene. Between frames it happens at once; during a frame at the end of that
  // frame. Returns false (and logs) for a name without a builder.
  bool LoadScene(std::string_view name);
  // Starts a load. It reports 0.9 at the end of the frame it was asked in and, once activation is
  // allowed, replaces the active scene at the end of that frame. Loads run one after another. Null (and
  // a log) for a name without a builder.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  Scene& GetActiveScene() { return *_active; }
  const Scene& GetActiveScene() const { return *_active; }
  Scene& PersistentScene() { return *_persistent; }
  // Loaded scenes in tree-walk order: the persistent scene, then the active one.
  std::vector<Scene*> LoadedScenes() { return {_persistent.get(), _active.get()}; }

  // Moves the root of obj's tree (obj may be a component) into the persistent scene.
  void DontDestroyOnLoad(Object* obj);
  // A load is waiting (asked for, not yet done).
  bool IsLoading() const { return !_pendingSync.empty() || !_pendingAsync.empty(); }

  // Raised after a scene was built (after Awake/OnEnable of its objects, before their Start).
  Event<Scene&> sceneLoaded;

  // Engine use: runs the loads due at the end of a frame.
  void ProcessLoads();

 private:
  struct Entry {
    std::string name;
    Builder builder;
    int buildIndex;
  };
  const Entry* FindEntry(std::string_view name) const;
  void Switch(const Entry& entry);

  Lifecycle& _lifecycle;
  FrameTime& _time;
  std::vector<Entry> _entries;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  std::string _pendingSync;
  std::vector<std::shared_ptr<AsyncOperation>> _pendingAsync;
};

}  // namespace tulvi::engine
