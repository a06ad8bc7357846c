#pragma once
// AsyncOperation: a scene load in progress.
#include <string>

#include "engine/core/event.h"

namespace tulvi::engine {

class AsyncOperation {
 public:
  explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

  const std::string& SceneName() const { return _sceneName; }
  // 0 while waiting, 0.9 once loaded but held back, 1 when the scene is active.
  float Progress() const { return _progress; }
  bool IsDone() const { return _done; }

  // While false the load stops at 0.9 and the current scene stays; setting it true lets the new scene
  // replace the current one at the end of the frame. True by default.
  bool AllowSceneActivation() const { return _allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

  // Raised once, right after the new scene was built and the scene-loaded notification went out.
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  std::string _sceneName;
  float _progress = 0;
  bool _done = false;
  bool _allowSceneActivation = true;
};

}  // namespace tulvi::engine
