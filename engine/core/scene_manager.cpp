/*
 * Replaces the active scene with one filled by a registered builder. A load request looks up the
 * name, then either switches at once or leaves the work in a pending slot or queue. ProcessLoads
 * hands due requests to Switch, which destroys the old roots, installs an empty scene and runs the
 * builder.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/frame_time.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace tulvi::engine {

// Both scenes exist from construction on, so GetActiveScene and PersistentScene have something to
// return before the first load.
SceneManager::SceneManager(Lifecycle& lifecycle, FrameTime& time)
    : _lifecycle(lifecycle),
      _time(time),
      _active(std::make_unique<Scene>("Untitled")),
      _persistent(std::make_unique<Scene>(PERSISTENT_SCENE_NAME)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Main() {
  return Engine::Current()->Scenes();
}

void SceneManager::Register(std::string name, Builder builder) {
  for (Entry& e : _entries)
    if (e.name == name) {
      // A replaced builder keeps its entry and therefore its build index.
      e.builder = std::move(builder);
      return;
    }
  int index = static_cast<int>(_entries.size());
  _entries.push_back({std::move(name), std::move(builder), index});
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return FindEntry(name) != nullptr;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  for (const Entry& e : _entries) names.push_back(e.name);
  return names;
}

const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
  for (const Entry& e : _entries)
    if (e.name == name) return &e;
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* entry = FindEntry(name);
  if (!entry) {
    Log::Error("Scene '{}' couldn't be loaded: no scene of that name is registered", name);
    return false;
  }
  Engine* engine = Engine::Current();
  if (engine && engine->InFrame()) {
    // There is one slot, so a second request in the same frame replaces the first. The name is
    // stored rather than the entry's address, which a later Register could invalidate by growing
    // the vector.
    _pendingSync = entry->name;
    return true;
  }
  Switch(*entry);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const Entry* entry = FindEntry(name);
  if (!entry) {
    Log::Error("Scene '{}' couldn't be loaded: no scene of that name is registered", name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>(entry->name);
  // Queued even between frames, unlike LoadScene; the switch waits for ProcessLoads.
  _pendingAsync.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  if (!_pendingSync.empty()) {
    std::string name = std::move(_pendingSync);
    // Emptied before the switch, so a request made while the scene builds is not wiped afterwards.
    // A moved-from string has no guaranteed content, and IsLoading tests it for emptiness.
    _pendingSync.clear();
    if (const Entry* entry = FindEntry(name)) Switch(*entry);
  }
  if (_pendingAsync.empty()) return;
  std::shared_ptr<AsyncOperation> op = _pendingAsync.front();
  if (op->_progress < 0.9f) op->_progress = 0.9f;
  // An operation that may not activate yet stays at the front and holds back those queued behind
  // it.
  if (!op->_allowSceneActivation) return;
  _pendingAsync.erase(_pendingAsync.begin());
  if (const Entry* entry = FindEntry(op->_sceneName)) Switch(*entry);
  op->_progress = 1.0f;
  op->_done = true;
  op->completed.Invoke(*op);
}

void SceneManager::Switch(const Entry& entry) {
  // Copy what the builder needs: the entry may be replaced while the scene builds.
  std::string name = entry.name;
  Builder builder = entry.builder;
  int buildIndex = entry.buildIndex;

  // The loop runs over a copied list, so changes to the scene's roots do not disturb it.
  for (GameObject* root : _active->GetRootGameObjects()) Object::Destroy(root);
  _lifecycle.FlushDestroyed();
  std::unique_ptr<Scene> old = std::move(_active);
  _active = std::make_unique<Scene>(name, buildIndex);
  // Objects created by OnDestroy hooks of the old scene move on rather than vanish without their hooks.
  for (auto& root : old->_roots) {
    // The back pointer must change before the old scene is freed, or it would dangle.
    root->_scene = _active.get();
    _active->_roots.push_back(std::move(root));
  }
  old.reset();
  _lifecycle.TreeChanged();
  _time.MarkLevelLoaded();
  Log::Info("Scene loaded: {}", name);

  // Both handlers swallow the exception, so EndConstruction is always paired with this call. After
  // a failed build the scene stays active with whatever was created, and sceneLoaded is still
  // raised.
  _lifecycle.BeginConstruction();
  try {
    if (builder) builder(*_active);
  } catch (const std::exception& e) {
    Log::Error("builder of scene '{}' threw: {}", name, e.what());
  } catch (...) {
    Log::Error("builder of scene '{}' threw", name);
  }
  _lifecycle.EndConstruction();
  sceneLoaded.Invoke(*_active);
}

void Object::DontDestroyOnLoad(Object* obj) {
  if (Engine* engine = Engine::Current()) engine->Scenes().DontDestroyOnLoad(obj);
}

void SceneManager::DontDestroyOnLoad(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go)
    if (Component* c = dynamic_cast<Component*>(obj)) go = c->GetGameObject();
  if (!go || go->IsDestroyed()) return;
  GameObject* root = go->Root();
  if (root->_scene == _persistent.get()) return;
  auto& roots = root->_scene->_roots;
  auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& p) { return p.get() == root; });
  if (it == roots.end()) return;
  // Ownership is taken out before the erase, which would otherwise delete the object along with
  // its slot.
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots.erase(it);
  root->_scene = _persistent.get();
  _persistent->_roots.push_back(std::move(owned));
  _lifecycle.TreeChanged();
}

}  // namespace tulvi::engine
