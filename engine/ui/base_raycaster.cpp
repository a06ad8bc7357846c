/*
 * Keeps one process-wide list of raycasters, appended on enable and erased on disable, and
 * defaults both priorities to the lowest int, so a raycaster overriding neither ranks behind any
 * that returns more.
 */
#include "engine/ui/base_raycaster.h"

#include <algorithm>
#include <limits>

namespace tulvi::engine {
namespace {
std::vector<BaseRaycaster*>& Registry() {
  static std::vector<BaseRaycaster*> all;
  return all;
}
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::All() {
  return Registry();
}

int BaseRaycaster::SortOrderPriority() const {
  return std::numeric_limits<int>::min();
}

int BaseRaycaster::RenderOrderPriority() const {
  return std::numeric_limits<int>::min();
}

void BaseRaycaster::OnEnable() {
  Registry().push_back(this);
}

void BaseRaycaster::OnDisable() {
  std::erase(Registry(), this);
}

}  // namespace tulvi::engine
