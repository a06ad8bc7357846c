#pragma once
// InputController: turns the points of fingers (or any pointer) into strokes on a canvas. The caller
// feeds each finger's line id and world position as its touch begins, moves and ends; one undo step
// covers everything drawn from the first finger down to the last finger up.
//
//   controller->BeginLine(lineConfig, fingerId, world, camera, true);   // touch began
//   controller->ContinueLine(fingerId, world, camera, true);            // touch moved
//   controller->EndLine(fingerId, world);                               // touch ended
//   controller->MakeSingleDot(lineConfig, fingerId, world, camera, true);  // a tap
#include <map>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/undo/canvas_command.h"

namespace tulvi::game::sketchbook {

class InputController : public engine::Component {
 public:
  engine::Ref<CanvasSurface> canvas;
  // One entry per finger or pointer drawing now.
  std::map<int, std::unique_ptr<BrushContext>> ContextByLineId;

  // Whether a touch at worldPosition must be ignored (none is, here).
  virtual bool DontAllowInteraction(const engine::Vector2& worldPosition);
  // Whether the gesture that just ended becomes an undo step (every one does, here); one that changed
  // nothing on the canvas (a pinch, a pan) may be left out.
  virtual bool ShouldRecordGesture() const { return true; }

  void BeginLine(LineConfig* lineConfig, int lineId, const engine::Vector2& inputPosition,
                 engine::Camera* sourceCamera, bool interactionAllowCheck);
  // checkCoordInRect: a position outside the canvas's input rectangle ends the stroke at the last position
  // inside; back inside, the same finger starts a new stroke.
  void ContinueLine(int lineId, const engine::Vector2& inputPosition, engine::Camera* sourceCamera,
                    bool checkCoordInRect);
  void EndLine(int lineId, const engine::Vector2& inputPosition);
  // A tap: one stroke of one point, first and last at once.
  void MakeSingleDot(LineConfig* lineConfig, int lineId, const engine::Vector2& inputPosition,
                     engine::Camera* sourceCamera, bool interactionAllowCheck);
  // Opens the undo step of a gesture.
  void StoreStateBeforeSnapshot();

  // Whether the line (a finger down) is known, open or left the rectangle.
  bool HasLine(int lineId) const { return _lines.contains(lineId); }

 private:
  struct Line {
    engine::Ref<LineConfig> lineConfig;
    engine::Vector2 previousPosition{0.0f};
    bool lineTerminated = false;
  };

  bool MayStart(LineConfig* lineConfig, const engine::Vector2& inputPosition, bool interactionAllowCheck);
  void StartStroke(LineConfig* lineConfig, int lineId, const engine::Vector2& inputPosition,
                   engine::Camera* sourceCamera);
  // Runs the stroke's last point and drops it; the gesture's step is recorded when no stroke stays open.
  void FinishStroke(int lineId, const engine::Vector2& inputPosition);
  void RecordSnapshotWhenIdle();

  std::map<int, Line> _lines;  // every finger down, until it lifts
  std::unique_ptr<SnapshotCommand> _snapshotCommand;
};

}  // namespace tulvi::game::sketchbook
