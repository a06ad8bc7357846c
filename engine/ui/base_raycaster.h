#pragma once
// BaseRaycaster: finds the objects under a pointer for the event system. Enabled raycasters of active
// objects take part; results of all raycasters are merged and sorted front to back (EventSystem).
// GraphicRaycaster (on a canvas) finds UI graphics; a game may add its own (for a drawing surface).
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace tulvi::engine {

class Camera;

class BaseRaycaster : public Component {
 public:
  // Appends the objects under eventData.position, front to back, with their sorting facts.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  // The camera whose view the results belong to (null for screen overlay).
  virtual Camera* EventCamera() const { return nullptr; }
  // Whole raycasters sort before each other by these, highest first (overlay canvases use their order).
  virtual int SortOrderPriority() const;
  virtual int RenderOrderPriority() const;

  // Enabled raycasters of active objects, in the order they were enabled.
  static const std::vector<BaseRaycaster*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tulvi::engine
