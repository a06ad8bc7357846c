#pragma once
// The round buttons beside the canvas that are no tools: BrushEraser clears the page (paint and
// stickers), BrushScale resets the zoom and shows whether the view is zoomed. Each pulses when tapped.
// (Undo and redo are the brush engine's history buttons.) Main thread.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_interfaces.h"

namespace tulvi::engine {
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

}  // namespace tulvi::game::sketchbook
