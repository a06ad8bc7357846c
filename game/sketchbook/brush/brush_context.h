#pragma once
// BrushContext: one stroke in progress. Input points go into BasePoints (AddPoint), the brush's chain
// turns them into Points to draw (ApplyFilters). The context owns the nodes of both lists and gives
// them back to PointPool when they leave a list and when it goes away.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/brush/point_list.h"

namespace tulvi::game::sketchbook {

class InputController;

class BrushContext {
 public:
  BrushContext(CanvasSurface* canvas, LineConfig* lineConfig, InputController* sourceInputHandler,
               engine::Camera* sourceInputCamera);
  BrushContext(const BrushContext&) = delete;
  BrushContext& operator=(const BrushContext&) = delete;
  ~BrushContext() = default;

  engine::Vector2 ClippingMaskOffset{0.0f};
  engine::Vector2 FirstPointUVPosition{0.0f};
  bool IsFirstPointInLine = false;
  bool IsLastPointInLine = false;

  PointList Points;      // points to draw, newest last
  PointList BasePoints;  // raw input points still needed, newest last

  CanvasSurface* Canvas() const { return _canvas.Get(); }
  LineConfig* GetLineConfig() const { return _lineConfig.Get(); }
  // The stroke's brush (the line config's), or null.
  Brush* GetBrush() const;
  InputController* SourceInputHandler() const;
  engine::Camera* SourceInputCamera() const { return _sourceInputCamera.Get(); }

  // Empties both lists, restarts the point ids and the stroke clock.
  void ResetBrushContext();
  // Empties both lists.
  void Reset();
  // Appends one input point at worldPoint (world units on the canvas plane).
  void AddPoint(const engine::Vector2& worldPoint);
  // Runs the brush's chain; lastPoint: the finger has lifted.
  void ApplyFilters(bool lastPoint);

  // Calls action on every not-yet-copied point, newest first, of the drawn list and then of the base
  // list as pointType selects; each walk stops at the first copied point.
  template <class F>
  void ForEachUnCopiedToCanvasPoint(PointType pointType, F&& action) {
    if (HasBits(pointType, PointType::InterpolatedPoint)) WalkUnCopied(Points, action);
    if (HasBits(pointType, PointType::BasePoint)) WalkUnCopied(BasePoints, action);
  }

  // A free-standing copy of a base point that is no base point (the caller puts it into a list).
  PointNode* GetLastBasePointNormalClone() const;
  PointNode* GetFirstBasePointNormalClone() const;
  static PointNode* GetNormalCloneFromBasePoint(const PointNode* node);
  static PointNode* GetPointNode() { return PointPool::GetPointNode(); }
  static void ReleasePointNode(PointNode* node) { PointPool::ReleasePointNode(node); }

  void RemoveLastNodePointAndReturnToPull();
  void RemoveLastBaseNodePointAndReturnToPull();
  void RemoveFirstNodePointAndReturnToPull();
  void RemoveFirstBaseNodePointAndReturnToPull();
  // Drops the oldest drawn points while the two oldest are both copied: the newest copied one stays as
  // the anchor the next segment is spaced from.
  void RemoveAllAppliedToCanvasPointsExceptLast();
  // Drops the drawn points from the newest end while they are temporary.
  void RemoveAllTempPoints();
  // Drops the oldest base points until at most n remain.
  void RemoveAllBasePointsExceptLast(int n);
  bool IsDistanceBetweenLastTwoBasePointLessThan(float distance) const;
  // When the two newest base points are closer than distance, drops the newest drawn point; true then.
  bool RemoveLastBasePointIfDistanceToPreviousBasePointLessThan(float distance);
  // Whether this is the stroke under the last line id of its controller (one of several open strokes).
  bool IsFinalAcrossAllTouches() const;

 private:
  template <class F>
  static void WalkUnCopied(PointList& list, F& action) {
    for (PointNode* n = list.Last(); n; n = n->Previous()) {
      Point& p = n->Value();
      if ((static_cast<int>(p.Status) & ~static_cast<int>(PointStatus::NotCopiedToCanvas)) != 0) break;
      action(p);
    }
  }

  engine::Ref<CanvasSurface> _canvas;
  engine::Ref<LineConfig> _lineConfig;
  engine::Ref<InputController> _sourceInputHandler;
  engine::Ref<engine::Camera> _sourceInputCamera;

  float _pointTime = 0;
  float _previousPointTime = 0;
  float _timeDiff = 0;
  engine::Vector2 _previousPointPosition{0.0f};
  int _pointId = 0;
  bool _firstPointSetup = false;
};

}  // namespace tulvi::game::sketchbook
