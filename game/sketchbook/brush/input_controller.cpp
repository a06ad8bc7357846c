/*
 * Opens, feeds and closes one BrushContext per stroke, each time adding a point and then running
 * the filters on it. Two maps share the line ids: _lines remembers a finger until it lifts, while
 * ContextByLineId holds an entry just while that finger's stroke is open, so a finger outside the
 * rectangle is in the first alone. Undo follows the second map: a snapshot is prepared when a
 * stroke opens with no other open, and recorded once the map is empty again.
 */
#include "game/sketchbook/brush/input_controller.h"

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "game/sketchbook/brush/undo/undo_manager.h"

namespace tulvi::game::sketchbook {

bool InputController::DontAllowInteraction(const engine::Vector2&) {
  return false;
}

bool InputController::MayStart(LineConfig* lineConfig, const engine::Vector2& inputPosition,
                               bool interactionAllowCheck) {
  if (!engine::EventSystem::Current()) {
    engine::Log::Error("There is no EventSystem in the scene: add one to draw");
    return false;
  }
  if (interactionAllowCheck && DontAllowInteraction(inputPosition)) return false;
  return lineConfig && lineConfig->IsUsable() && canvas.IsAlive();
}

// Without a canvas or undo manager the command stays null, and drawing goes on without an undo
// step.
void InputController::StoreStateBeforeSnapshot() {
  CanvasSurface* surface = canvas.Get();
  UndoManager* undo = surface ? surface->GetUndoManager() : nullptr;
  _snapshotCommand = undo ? std::make_unique<SnapshotCommand>(surface->GetBackLayer(), *undo) : nullptr;
}

void InputController::RecordSnapshotWhenIdle() {
  // Idle means no open stroke, not no finger down: a lone finger that leaves the rectangle closes
  // its undo step here, and coming back opens another.
  if (!ContextByLineId.empty() || !_snapshotCommand) return;
  if (!ShouldRecordGesture()) {
    _snapshotCommand.reset();
    return;
  }
  CanvasSurface* surface = canvas.Get();
  UndoManager* undo = surface ? surface->GetUndoManager() : nullptr;
  if (undo) undo->RecordAndAddNewCommand(std::move(_snapshotCommand));
  _snapshotCommand.reset();
}

void InputController::StartStroke(LineConfig* lineConfig, int lineId, const engine::Vector2& inputPosition,
                                  engine::Camera* sourceCamera) {
  auto context = std::make_unique<BrushContext>(canvas.Get(), lineConfig, this, sourceCamera);
  // The test has to precede the insertion below, which makes the map non-empty, and the snapshot
  // has to precede the filters, which may draw. A second finger finds the map filled and joins the
  // first one's step.
  if (ContextByLineId.empty()) StoreStateBeforeSnapshot();
  BrushContext& c = *(ContextByLineId[lineId] = std::move(context));
  Line& line = _lines[lineId];
  line.lineConfig = lineConfig;
  line.previousPosition = inputPosition;
  line.lineTerminated = false;
  c.ResetBrushContext();
  c.AddPoint(inputPosition);
  c.ApplyFilters(false);
}

void InputController::FinishStroke(int lineId, const engine::Vector2& inputPosition) {
  auto it = ContextByLineId.find(lineId);
  if (it == ContextByLineId.end()) return;
  // Still in the map while its last point runs: the chain may ask whether it is the final stroke.
  it->second->AddPoint(inputPosition);
  it->second->ApplyFilters(true);
  ContextByLineId.erase(lineId);
  RecordSnapshotWhenIdle();
}

void InputController::BeginLine(LineConfig* lineConfig, int lineId, const engine::Vector2& inputPosition,
                                engine::Camera* sourceCamera, bool interactionAllowCheck) {
  if (!MayStart(lineConfig, inputPosition, interactionAllowCheck)) return;
  // An id that is still open has its old stroke finished at the new position first. If it was the
  // only one, its undo step is recorded before the new stroke prepares its own.
  if (ContextByLineId.contains(lineId)) FinishStroke(lineId, inputPosition);
  StartStroke(lineConfig, lineId, inputPosition, sourceCamera);
}

void InputController::ContinueLine(int lineId, const engine::Vector2& inputPosition, engine::Camera* sourceCamera,
                                   bool checkCoordInRect) {
  auto line = _lines.find(lineId);
  if (line == _lines.end()) return;
  CanvasSurface* surface = canvas.Get();
  if (checkCoordInRect && surface && !surface->IsWithinInputRect(inputPosition)) {
    if (!line->second.lineTerminated) {
      // Set once on leaving, so further moves outside do not finish the stroke again. The closing
      // point is the last accepted position, not the one outside.
      line->second.lineTerminated = true;
      FinishStroke(lineId, line->second.previousPosition);
    }
    return;
  }
  if (line->second.lineTerminated) {
    LineConfig* config = line->second.lineConfig.Get();
    // The interaction check is skipped because it belongs to the start of the touch. If the config
    // is gone, MayStart refuses and the line stays terminated until a later move succeeds.
    if (MayStart(config, inputPosition, false)) StartStroke(config, lineId, inputPosition, sourceCamera);
    return;
  }
  auto it = ContextByLineId.find(lineId);
  if (it == ContextByLineId.end()) return;
  it->second->AddPoint(inputPosition);
  it->second->ApplyFilters(false);
  line->second.previousPosition = inputPosition;
}

void InputController::EndLine(int lineId, const engine::Vector2& inputPosition) {
  auto line = _lines.find(lineId);
  if (line == _lines.end()) return;
  // Read before the erase, which invalidates the iterator. A terminated line has no open stroke
  // left, so it is just forgotten.
  const bool open = !line->second.lineTerminated;
  _lines.erase(line);
  if (open) FinishStroke(lineId, inputPosition);
}

void InputController::MakeSingleDot(LineConfig* lineConfig, int lineId, const engine::Vector2& inputPosition,
                                    engine::Camera* sourceCamera, bool interactionAllowCheck) {
  (void)lineId;  // a dot never stays open, so it is under no line
  if (!MayStart(lineConfig, inputPosition, interactionAllowCheck)) return;
  // The dot's context never enters the map, so this flag tells whether the dot owns the undo step.
  // With other strokes open, a new snapshot would replace theirs; the dot becomes part of their
  // step instead.
  const bool alone = ContextByLineId.empty();
  if (alone) StoreStateBeforeSnapshot();
  BrushContext context(canvas.Get(), lineConfig, this, sourceCamera);
  context.ResetBrushContext();
  context.AddPoint(inputPosition);
  context.ApplyFilters(true);
  if (alone) RecordSnapshotWhenIdle();
}

}  // namespace tulvi::game::sketchbook
