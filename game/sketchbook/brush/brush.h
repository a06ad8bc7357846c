#pragma once
// Brush: the data asset of one tool, a chain of filters from startFilter on. The brush owns its filters.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/sketchbook/brush/filter.h"

namespace tulvi::game::sketchbook {

class Brush {
 public:
  std::string name;
  int uiPosition = -1;
  std::vector<std::unique_ptr<Filter>> filters;
  Filter* startFilter = nullptr;
  engine::Vector2 minSize{1.0f, 1.0f};
  engine::Vector2 baseSize{1.0f, 1.0f};  // the Size of every new input point
};

using BrushPtr = std::shared_ptr<Brush>;

}  // namespace tulvi::game::sketchbook
