#pragma once
// Button: a selectable that raises onClick when clicked (pressed and released over it, no drag between).
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace tulvi::engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace tulvi::engine
