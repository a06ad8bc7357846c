#pragma once
// WrongTarget: one hit area of the wrong picture, the record a stage is played against.
#include <string>

#include "engine/core/math.h"

namespace tulvi::game::wrongpicture {

struct WrongTarget {
  std::string ObjectName;          // the layer carrying the hit area; both pictures match targets by it
  bool IsFound = false;            // found by the child or the opponent
  bool HasHint = false;            // a hint marker points at it
  engine::Vector2 Position{0, 0};  // world position of the layer in the wrong picture
};

}  // namespace tulvi::game::wrongpicture
