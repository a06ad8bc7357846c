/*
 * Gives non-owning access to a scene's root objects. The destructor is defined here, where
 * GameObject is a complete type, because destroying the owning root pointers needs it.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace tulvi::engine {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
  if (index < 0 || index >= RootCount()) return nullptr;
  return _roots[index].get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(_roots.size());
  for (const auto& r : _roots) out.push_back(r.get());
  return out;
}

}  // namespace tulvi::engine
