#pragma once
// The round buttons beside the canvas that are no tools: BrushEraser clears the page (paint and
// stickers), BrushScale resets the zoom and shows whether the view is zoomed, Undo/Redo follow the
// history. Each pulses when tapped. Main thread.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_interfaces.h"

namespace tulvi::engine {
class Button;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class ScreenCameraController;
class SketchbookController;

// A button that pulses its icon (and its glow) when tapped and ignores taps while it pulses.
class PulseButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<SketchbookController> canvas;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> effect;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  bool IsAnimating() const { return _animating; }

 protected:
  // Whether a tap counts now; the action it starts.
  virtual bool Accepts() const = 0;
  virtual void OnAccepted() = 0;

 private:
  void Pulse();
  bool _animating = false;
};

class BrushEraser : public PulseButton {
 public:
  static constexpr const char* SOUND = "eff_sticker_reset";

 protected:
  bool Accepts() const override;
  void OnAccepted() override;
};

class BrushScale : public PulseButton {
 public:
  static constexpr const char* SOUND = "eff_object_select_01";

  engine::Ref<ScreenCameraController> screenCamera;
  engine::SpritePtr defaultSprite, zoomedSprite;

  // Enabled only while the view is zoomed; the icon shows which.
  void CheckEnableStatus();
  bool IsEnabled() const { return _enabled; }

 protected:
  void Start() override;
  bool Accepts() const override;
  void OnAccepted() override;

 private:
  bool _enabled = false;
};

// Undo or redo: the button on the same object calls the canvas and is interactable only while the
// history has such a step.
class HistoryButtonController : public engine::Component {
 public:
  engine::Ref<SketchbookController> canvas;

 protected:
  void Start() override;
  void Update() override;
  virtual bool Available(const SketchbookController& c) const = 0;
  virtual void Apply(SketchbookController& c) = 0;

 private:
  engine::Ref<engine::Button> _button;
};

class UndoActiveButtonController : public HistoryButtonController {
 protected:
  bool Available(const SketchbookController& c) const override;
  void Apply(SketchbookController& c) override;
};

class RedoActiveButtonController : public HistoryButtonController {
 protected:
  bool Available(const SketchbookController& c) const override;
  void Apply(SketchbookController& c) override;
};

}  // namespace tulvi::game::sketchbook
