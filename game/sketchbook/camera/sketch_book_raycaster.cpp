/*
 * Turns a pointer position into one hit on the canvas plane, or adds none when the camera or
 * canvas is unset or the pointer lies outside the camera's pixel rectangle.
 */
#include "game/sketchbook/camera/sketch_book_raycaster.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/sketchbook/brush/canvas_surface.h"

namespace tulvi::game::sketchbook {

void SketchBookRaycaster::Raycast(const engine::PointerEventData& eventData,
                                  std::vector<engine::RaycastResult>& results) {
  engine::Camera* cam = camera.Get();
  CanvasSurface* surface = canvas.Get();
  if (!cam || !surface || !cam->pixelRect().Contains(eventData.position)) return;
  const engine::Vector3 plane = surface->Position();
  const engine::Vector3 eye = cam->GetTransform()->Position();
  // The third value is the depth from the eye to the plane: an eye at z -10 and a plane at z 0
  // give 10.
  engine::Vector3 world =
      cam->ScreenToWorldPoint({eventData.position.x, eventData.position.y, plane.z - eye.z});
  world.z = plane.z;
  results.push_back({.gameObject = GetGameObject(),
                     .distance = std::abs(plane.z - eye.z),
                     .worldPosition = world,
                     .screenPosition = eventData.position});
}

}  // namespace tulvi::game::sketchbook
