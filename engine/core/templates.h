#pragma once
// Templates: object templates ("prefabs") as C++ builder functions registered under their resource path
// ("PopupResources/Prefabs/Setting") and instantiated by path. The registry is process-wide.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class GameObject;
class Transform;

class Templates {
 public:
  // Builds one instance under parent (null: a root of the active scene) and returns its root object.
  using Builder = std::function<GameObject*(Transform* parent)>;

  // Registers (or replaces) the template at path.
  static void Register(std::string path, Builder builder);
  static void Unregister(std::string_view path);
  static bool IsRegistered(std::string_view path);
  static std::vector<std::string> RegisteredPaths();

  // A new instance of the template at path, placed under parent keeping its local values. Awake and
  // OnEnable of its objects run when the builder has returned (fields set by the builder are in place).
  // Null, and an error in the log, when no template has that path or its builder yields nothing.
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
};

}  // namespace tulvi::engine
