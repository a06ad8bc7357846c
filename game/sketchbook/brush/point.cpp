/*
 * Resets and copies stroke points field by field. CopyFrom builds on CopyAllExceptPosition, so a
 * new field belongs there and in Reset.
 */
#include "game/sketchbook/brush/point.h"

namespace tulvi::game::sketchbook {

void Point::Reset() {
  Position = Offset = Size = engine::Vector2(0.0f);
  Rotation = Time = Velocity = 0;
  Scale = 1;
  Status = PointStatus::NotSet;
  // Gives up this point's share of the material, so a pooled point does not keep it alive.
  Material.reset();
  _basePointId = 0;
  IsBasePoint = false;
  PointColor.SetSelfWhite();
}

void Point::CopyFrom(const Point& other) {
  Position = other.Position;
  CopyAllExceptPosition(other);
}

void Point::CopyAllExceptPosition(const Point& other) {
  Velocity = other.Velocity;
  Rotation = other.Rotation;
  Status = other.Status;
  Scale = other.Scale;
  Offset = other.Offset;
  IsBasePoint = other.IsBasePoint;
  _basePointId = other._basePointId;
  Time = other.Time;
  Size = other.Size;
  Material = other.Material;
  PointColor.CopyFrom(other.PointColor);
}

}  // namespace tulvi::game::sketchbook
