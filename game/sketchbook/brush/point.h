#pragma once
// Point: one point of a stroke, either a raw input point (a base point) or a point to draw. Pooled
// (point_list.h): a point taken from the pool is always reset.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/sketchbook/brush/point_color.h"

namespace tulvi::game::sketchbook {

// A point has exactly one status; NotCopiedToCanvas is only a mask.
enum class PointStatus : int {
  NotSet = 0,
  PositionSet = 2,
  Temporary = 4,          // preview: shown for one frame, then removed
  ReadyToApply = 8,       // final: to be rendered into the canvas texture
  CopiedToCanvas = 16,    // rendered into the canvas texture
  NotCopiedToCanvas = 14, // PositionSet | Temporary | ReadyToApply
};

// Which list a filter works on (bits).
enum class PointType : int { BasePoint = 1, InterpolatedPoint = 2, Both = 3 };

// A place in the stroke (bits).
enum class PointState : int { FirstPoint = 1, MiddlePoints = 2, LastPoint = 4, All = 7 };

inline bool HasBits(PointType set, PointType bit) {
  return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}
inline bool HasBits(PointState set, PointState bit) {
  return (static_cast<int>(set) & static_cast<int>(bit)) != 0;
}

class Point {
 public:
  bool IsBasePoint = false;
  engine::Vector2 Position{0.0f};
  sketchbook::PointColor PointColor = sketchbook::PointColor::White();
  float Rotation = 0;            // degrees about the view axis
  engine::Vector2 Offset{0.0f};  // added to Position when drawing
  float Scale = 1;
  engine::Vector2 Size{0.0f};    // world units before Scale
  PointStatus Status = PointStatus::NotSet;
  float Time = 0;                // seconds since the stroke began
  float Velocity = 0;            // world units per second
  engine::MaterialPtr Material;  // may stay empty
  int _basePointId = 0;

  engine::Vector2 FinalPosition() const { return Position + Offset; }
  int BasePointId() const { return IsBasePoint ? _basePointId : -1; }
  bool IsFirstBasePointFromInput() const { return IsBasePoint && _basePointId == 0; }
  // Whether the status has a bit outside NotCopiedToCanvas (so CopiedToCanvas).
  bool IsCopiedToCanvas() const { return Status == PointStatus::CopiedToCanvas; }

  // Position, rotation, offset, size, time and velocity 0, scale 1, NotSet, no material, id 0, not a base
  // point, and the colour set to white in place (h 0, s 0, v 1).
  void Reset();
  // The position, then everything else.
  void CopyFrom(const Point& other);
  // Velocity, rotation, status, scale, offset, base flag, id, time, size, material and colour (by value).
  void CopyAllExceptPosition(const Point& other);
};

}  // namespace tulvi::game::sketchbook
