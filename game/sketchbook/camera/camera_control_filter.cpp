/*
 * Turns finger strokes into zooming and panning of the screen camera. The first call of a gesture,
 * and each change in the number of strokes, records a baseline: where each stroke lies on the page
 * and on the screen, and the view size. Later calls compare the newest points with that baseline,
 * resize through CameraSizeHandler and then shift the camera. The handler's eased drift is held
 * from the baseline until the stroke ends or the camera leaves its limits.
 */
#include "game/sketchbook/camera/camera_control_filter.h"

#include <cmath>
#include <iterator>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/common/game_data.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/filter_registry.h"
#include "game/sketchbook/brush/input_controller.h"
#include "game/sketchbook/camera/screen_camera_controller.h"

namespace tulvi::game::sketchbook {

using engine::Vector2;
using engine::Vector3;

void CameraControlFilter::Register() {
  FilterRegistry::Register(TYPE, [](FilterFields& fields) -> std::unique_ptr<Filter> {
    auto filter = std::make_unique<CameraControlFilter>();
    filter->screenMagnitudeToCameraStepRatio =
        fields.Float("screenMagnitudeToCameraStepRatio", filter->screenMagnitudeToCameraStepRatio);
    return filter;
  });
}

bool CameraControlFilter::FilterBody(BrushContext& context) {
  engine::Camera* camera = context.SourceInputCamera();
  ScreenCameraController* controller = camera ? camera->GetComponent<ScreenCameraController>() : nullptr;
  InputController* input = context.SourceInputHandler();
  // Its raw points are needed only as the newest position.
  context.RemoveAllBasePointsExceptLast(1);
  if (!controller || !input || !context.IsFinalAcrossAllTouches()) return true;
  CameraSizeHandler& size = controller->cameraSize;
  engine::Transform* t = camera->GetTransform();
  const Vector3 at = t->Position();
  // Outside the limits the gesture is dropped and the camera clamped; the next call starts from a
  // new baseline.
  if (at.x < -LIMIT_X || at.x > LIMIT_X || at.y < LIMIT_Y_LOW || at.y > LIMIT_Y_HIGH) {
    Forget();
    size.CheckBounds();
    size.ForceEnableMove();
    return true;
  }

  // Ordered by line id, so the first two entries name the same two fingers here and in the
  // baseline as long as the ids stay the same.
  std::map<int, WsPosition> now;
  for (const auto& [lineId, stroke] : input->ContextByLineId) {
    const PointNode* newest = stroke->BasePoints.Last();
    if (!newest) continue;
    const Vector2 world = newest->Value().Position;
    const Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    now[lineId] = {world, {screen.x, screen.y}};
  }

  // A finger that lands or lifts would make the distance and the mean point jump, so this call
  // only measures and moves nothing.
  if (now.size() != _startPositions.size()) {
    _startPositions = now;
    size.ForceDisableMove();
    _startCamSize = {camera->orthographicSize * camera->aspect(), camera->orthographicSize};
  } else if (!now.empty()) {
    if (now.size() >= 2 && _startPositions.size() >= 2) {
      const Vector2 was =
          std::next(_startPositions.begin())->second.screen - _startPositions.begin()->second.screen;
      const Vector2 is = std::next(now.begin())->second.screen - now.begin()->second.screen;
      const float dx = (std::abs(is.x) - std::abs(was.x)) * screenMagnitudeToCameraStepRatio;
      const float dy = (std::abs(is.y) - std::abs(was.y)) * screenMagnitudeToCameraStepRatio;
      if (dx != 0 || dy != 0) {
        const float aspect = camera->aspect();
        // The axis with the larger change decides, and the size is counted from the baseline, so
        // resting fingers don't keep zooming. With ratio 1, a start size of 352 and fingers 20
        // pixels further apart vertically, the size becomes 332.
        size.SetCameraNewOrthoSize(std::abs(dx) > std::abs(dy) ? (_startCamSize.x - dx) / aspect
                                                               : _startCamSize.y - dy);
      }
    }
    // Set while the view widens: the pan is skipped and the next call takes a fresh baseline.
    if (common::GameData::ScreenZoomInOut) {
      Forget();
    } else {
      // The page point the fingers took hold of goes back under them.
      Vector2 held{0.0f}, under{0.0f};
      int count = 0;
      for (const auto& [lineId, start] : _startPositions) {
        auto it = now.find(lineId);
        if (it == now.end()) continue;
        held += start.world;
        under += it->second.screen;
        ++count;
      }
      if (count > 0) {
        held /= static_cast<float>(count);
        under /= static_cast<float>(count);
        // Measured after the resize above, since zooming changes which page point lies under the
        // fingers. If they held x = 100 and now cover x = 90, the camera moves by +10 and 100 is
        // under them again.
        const Vector3 shown = camera->ScreenToWorldPoint({under.x, under.y, 0});
        const Vector3 p = t->Position();
        t->SetPosition({p.x + held.x - shown.x, p.y + held.y - shown.y, p.z});
        size.CheckBounds();
      }
    }
  }

  // The end of the stroke clears the baseline, so the next gesture can't be measured against old
  // positions.
  if (context.IsLastPointInLine) {
    Forget();
    size.CheckBounds();
    size.ForceEnableMove();
  }
  return true;
}

}  // namespace tulvi::game::sketchbook
