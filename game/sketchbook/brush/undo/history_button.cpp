/*
 * Start ties the Button's click to Go, and Update refreshes whether it can be pressed from
 * HasStep; subclasses supply both.
 */
#include "game/sketchbook/brush/undo/history_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tulvi::game::sketchbook {

void HistoryButton::Start() {
  if (!canvas) engine::Log::Error("you have to provide link to the Canvas for this component");
  _button = GetGameObject()->GetComponent<engine::Button>();
  if (engine::Button* button = _button.Get()) {
    // The canvas is looked up at each click, so a click without one does nothing.
    _click = button->onClick.Connect([this] {
      if (CanvasSurface* c = canvas.Get()) Go(*c);
    });
  }
}

void HistoryButton::Update() {
  engine::Button* button = _button.Get();
  if (!button) return;
  const CanvasSurface* c = canvas.Get();
  button->SetInteractable(c && HasStep(*c));
}

}  // namespace tulvi::game::sketchbook
