/*
 * Builds object trees from builder functions kept in one process-wide map under their path.
 * Instantiate brackets the builder call with BeginConstruction and EndConstruction of the current
 * Lifecycle, so it needs one to exist. An exception from the builder becomes a logged error and a
 * null result.
 */
#include "engine/core/templates.h"

#include <exception>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

// Created on first use, so a static initialiser elsewhere can register a template; std::less<>
// lets find take a string_view without building a string.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}

}  // namespace

void Templates::Register(std::string path, Builder builder) {
  Registry()[std::move(path)] = std::move(builder);
}

void Templates::Unregister(std::string_view path) {
  if (auto it = Registry().find(path); it != Registry().end()) Registry().erase(it);
}

bool Templates::IsRegistered(std::string_view path) {
  return Registry().find(path) != Registry().end();
}

std::vector<std::string> Templates::RegisteredPaths() {
  std::vector<std::string> paths;
  for (const auto& [path, builder] : Registry()) paths.push_back(path);
  return paths;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end() || !it->second) {
    Log::Error("no template registered at \"{}\"", path);
    return nullptr;
  }
  Lifecycle* lc = Lifecycle::Current();
  if (!lc) {
    Log::Error("template \"{}\" not instantiated: no engine is running", path);
    return nullptr;
  }
  Builder builder = it->second;  // the builder may register templates itself
  GameObject* root = nullptr;
  lc->BeginConstruction();
  try {
    root = builder(parent);
  } catch (const std::exception& e) {
    Log::Error("template \"{}\" threw while building: {}", path, e.what());
  } catch (...) {
    Log::Error("template \"{}\" threw while building", path);
  }
  // A builder that ignored its argument is corrected here, before EndConstruction, so Awake
  // already sees the right parent.
  if (root && !root->IsDestroyed() && root->GetTransform()->Parent() != parent)
    root->GetTransform()->SetParent(parent, false);
  // Reached after a throw too, which keeps Begin and End paired.
  lc->EndConstruction();
  if (!root || root->IsDestroyed()) {
    Log::Error("template \"{}\" built nothing", path);
    return nullptr;
  }
  return root;
}

}  // namespace tulvi::engine
