#pragma once
// Scene: a named set of root objects. The scene manager owns the loaded scenes: the active one and the
// scene of objects that survive scene loads ("DontDestroyOnLoad").
#include <memory>
#include <string>
#include <vector>

namespace tulvi::engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& Name() const { return _name; }
  // Registration order of the scene's builder, -1 for scenes without one.
  int BuildIndex() const { return _buildIndex; }

  int RootCount() const { return static_cast<int>(_roots.size()); }
  GameObject* GetRoot(int index) const;
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Lifecycle;
  friend class SceneManager;

  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace tulvi::engine
