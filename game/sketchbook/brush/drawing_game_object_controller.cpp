/*
 * Compares isEnabled with its value at the last handled frame and turns the difference into a
 * begin, continue or end call at the object's x and y.
 */
#include "game/sketchbook/brush/drawing_game_object_controller.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace tulvi::game::sketchbook {

void DrawingGameObjectController::Update() {
  if (engine::Time::FrameCount() < FIRST_FRAME) return;
  InputController* input = inputController.Get();
  if (!input) return;
  const engine::Vector3 p = GetTransform()->Position();
  const engine::Vector2 at(p.x, p.y);
  if (isEnabled && !_previousStatus)
    input->BeginLine(lineConfig.Get(), lineId, at, sketchBookCamera.Get(), false);
  else if (isEnabled)
    input->ContinueLine(lineId, at, sketchBookCamera.Get(), true);
  else if (_previousStatus)
    input->EndLine(lineId, at);
  // The early returns skip this, so a line enabled before frame 20 still starts with BeginLine.
  _previousStatus = isEnabled;
}

}  // namespace tulvi::game::sketchbook
