#pragma once
// The undo and redo buttons: on the object of a UI Button, they undo or redo on the canvas when clicked
// and let the button be pressed only while there is a step to go to.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/sketchbook/brush/canvas_surface.h"

namespace tulvi::game::sketchbook {

class HistoryButton : public engine::Component {
 public:
  engine::Ref<CanvasSurface> canvas;

 protected:
  void Start() override;
  void Update() override;
  // The step this button goes to.
  virtual bool HasStep(const CanvasSurface& c) const = 0;
  virtual void Go(CanvasSurface& c) = 0;

 private:
  engine::Ref<engine::Button> _button;
  engine::Connection _click;
};

class UndoActiveButtonController : public HistoryButton {
 protected:
  bool HasStep(const CanvasSurface& c) const override { return c.HasUndo(); }
  void Go(CanvasSurface& c) override { c.Undo(); }
};

class RedoActiveButtonController : public HistoryButton {
 protected:
  bool HasStep(const CanvasSurface& c) const override { return c.HasRedo(); }
  void Go(CanvasSurface& c) override { c.Redo(); }
};

}  // namespace tulvi::game::sketchbook
