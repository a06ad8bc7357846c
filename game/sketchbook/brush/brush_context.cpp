/*
 * Feeds one stroke's input through its brush. AddPoint turns a world position into a timed base
 * point with a speed, and ApplyFilters passes the whole context to the brush's start filter, which
 * works on the lists and flags kept here. The remaining methods copy nodes or trim the two lists.
 * ResetBrushContext has to run before a stroke's first AddPoint: it arms the first-point flag and
 * sets the zero of the stroke's clock.
 */
#include "game/sketchbook/brush/brush_context.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/sketchbook/brush/input_controller.h"

namespace tulvi::game::sketchbook {

BrushContext::BrushContext(CanvasSurface* canvas, LineConfig* lineConfig, InputController* sourceInputHandler,
                           engine::Camera* sourceInputCamera)
    : _canvas(canvas),
      _lineConfig(lineConfig),
      _sourceInputHandler(sourceInputHandler),
      _sourceInputCamera(sourceInputCamera) {}

// Looked up on each call, so a brush exchanged in the line config counts from the next point on.
// The pointer is borrowed; the config keeps the brush alive.
Brush* BrushContext::GetBrush() const {
  LineConfig* config = _lineConfig.Get();
  return config ? config->brush.get() : nullptr;
}

InputController* BrushContext::SourceInputHandler() const {
  return _sourceInputHandler.Get();
}

void BrushContext::ResetBrushContext() {
  Reset();
  _pointId = 0;
  _pointTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
  _firstPointSetup = true;
}

void BrushContext::Reset() {
  Points.Clear();
  BasePoints.Clear();
}

void BrushContext::AddPoint(const engine::Vector2& worldPoint) {
  IsFirstPointInLine = _firstPointSetup;
  if (_firstPointSetup) {
    _firstPointSetup = false;
    if (CanvasSurface* canvas = Canvas()) FirstPointUVPosition = canvas->WorldToUV(worldPoint);
  }
  PointNode* node = PointPool::GetPointNode();
  Point& p = node->Value();
  // Ids restart at 0 with each reset, so id 0 marks the point that has no predecessor to measure a
  // speed from.
  p._basePointId = _pointId++;
  p.IsBasePoint = true;
  p.Position = worldPoint;
  p.Scale = 1;
  if (Brush* brush = GetBrush()) p.Size = brush->baseSize;
  p.Time = static_cast<float>(engine::Time::RealtimeSinceStartup()) - _pointTime;
  if (p._basePointId == 0) {
    p.Velocity = 0;
  } else {
    // The lower limit avoids dividing by zero when two points share a timestamp; the upper one
    // below keeps a pause from flattening the speed. Moving 2 units in 0.02 s gives 100, and after
    // a rest of 0.2 s it gives 2 / 0.05 = 40, not 10.
    _timeDiff = std::max(p.Time - _previousPointTime, 0.001f);
    p.Velocity = glm::distance(_previousPointPosition, worldPoint) / std::min(_timeDiff, 0.05f);
  }
  BasePoints.AddLast(node);
  _previousPointPosition = worldPoint;
  _previousPointTime = p.Time;
}

void BrushContext::ApplyFilters(bool lastPoint) {
  // Set before the chain runs, because the filters get this context and can read the flag from it.
  IsLastPointInLine = lastPoint;
  Brush* brush = GetBrush();
  if (brush && brush->startFilter) brush->startFilter->Apply(*this);
}

PointNode* BrushContext::GetNormalCloneFromBasePoint(const PointNode* node) {
  PointNode* clone = PointPool::GetPointNode();
  // For an empty list the node is null, and the caller still gets a pool node, just without copied
  // values.
  if (node) clone->Value().CopyFrom(node->Value());
  clone->Value().IsBasePoint = false;
  return clone;
}

PointNode* BrushContext::GetLastBasePointNormalClone() const {
  return GetNormalCloneFromBasePoint(BasePoints.Last());
}

PointNode* BrushContext::GetFirstBasePointNormalClone() const {
  return GetNormalCloneFromBasePoint(BasePoints.First());
}

void BrushContext::RemoveLastNodePointAndReturnToPull() {
  if (Points.Empty()) {
    engine::Log::Warning("points list is empty");
    return;
  }
  Points.RemoveLast();
}

void BrushContext::RemoveLastBaseNodePointAndReturnToPull() {
  if (BasePoints.Empty()) {
    engine::Log::Warning("base points list is empty");
    return;
  }
  BasePoints.RemoveLast();
}

void BrushContext::RemoveFirstNodePointAndReturnToPull() {
  if (!Points.Empty()) Points.RemoveFirst();
}

void BrushContext::RemoveFirstBaseNodePointAndReturnToPull() {
  if (!BasePoints.Empty()) BasePoints.RemoveFirst();
}

void BrushContext::RemoveAllAppliedToCanvasPointsExceptLast() {
  while (PointNode* first = Points.First()) {
    PointNode* second = first->Next();
    // With copied points A, B, C and an uncopied D, A and B go and C stays. A lone point stays as
    // well, having no second.
    if (!second || !first->Value().IsCopiedToCanvas() || !second->Value().IsCopiedToCanvas()) break;
    Points.RemoveFirst();
  }
}

void BrushContext::RemoveAllTempPoints() {
  while (Points.Last() && Points.Last()->Value().Status == PointStatus::Temporary) Points.RemoveLast();
}

// A negative n is raised to 0; otherwise the loop would never end on an empty list.
void BrushContext::RemoveAllBasePointsExceptLast(int n) {
  while (BasePoints.Count() > std::max(n, 0)) BasePoints.RemoveFirst();
}

bool BrushContext::IsDistanceBetweenLastTwoBasePointLessThan(float distance) const {
  const PointNode* newest = BasePoints.Last();
  const PointNode* previous = newest ? newest->Previous() : nullptr;
  // Two drawn points are required as well, so that the removal in the next method leaves at least
  // one.
  if (!previous || Points.Count() < 2) return false;
  return glm::distance(newest->Value().Position, previous->Value().Position) < distance;
}

bool BrushContext::RemoveLastBasePointIfDistanceToPreviousBasePointLessThan(float distance) {
  if (!IsDistanceBetweenLastTwoBasePointLessThan(distance)) return false;
  RemoveLastNodePointAndReturnToPull();
  return true;
}

bool BrushContext::IsFinalAcrossAllTouches() const {
  const InputController* owner = _sourceInputHandler.Get();
  if (!owner || owner->ContextByLineId.empty()) return false;
  return owner->ContextByLineId.rbegin()->second.get() == this;
}

}  // namespace tulvi::game::sketchbook
