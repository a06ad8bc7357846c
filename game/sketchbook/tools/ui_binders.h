#pragma once
// Small UI binders that tie other controls to the shared tool settings (LineConfig): sliders for the
// brush's size, spacing, alpha and hue, toggles and buttons that choose a colour, a rainbow, a brush
// texture or a page, a full-screen switch, and a toggle whose graphic hides while it is on. Each sits on
// the object of its control. Main thread.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_modules.h"
#include "engine/render/material_property_block.h"
#include "engine/ui/event_interfaces.h"
#include "game/sketchbook/brush/brush.h"
#include "game/sketchbook/canvas/page_config.h"

namespace tulvi::engine {
class Slider;
class Toggle;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class LineConfig;
class SketchbookController;

// A slider bound to one value of the tool settings: the slider's changes write it, and each frame after
// the updates the slider shows it when they differ.
class SliderValueBinder : public engine::Component {
 public:
  engine::Ref<LineConfig> lineConfig;

 protected:
  void Start() override;
  void LateUpdate() override;
  virtual float Read(const LineConfig& config) const = 0;
  virtual void Write(LineConfig& config, float value) = 0;
  engine::Slider* Slider() const { return _slider.Get(); }

 private:
  engine::Ref<engine::Slider> _slider;
};

// The brush's scale; the slider's value is also pushed into the settings every frame.
class BrushSizeSliderController : public SliderValueBinder {
 protected:
  void LateUpdate() override;
  float Read(const LineConfig& config) const override;
  void Write(LineConfig& config, float value) override;
};

class BrushSpacingSliderController : public SliderValueBinder {
 protected:
  float Read(const LineConfig& config) const override;
  void Write(LineConfig& config, float value) override;
};

class BrushAlphaSliderController : public SliderValueBinder {
 protected:
  float Read(const LineConfig& config) const override;
  void Write(LineConfig& config, float value) override;
};

// The colour's hue (0..1 of a turn); the RGB follows.
class BrushHueSliderController : public SliderValueBinder {
 protected:
  float Read(const LineConfig& config) const override;
  void Write(LineConfig& config, float value) override;
};

// A toggle that, switched on, writes its colour into the settings.
class BrushColorToggleController : public engine::Component {
 public:
  engine::Ref<LineConfig> lineConfig;
  engine::Color color = engine::Color::White();

 protected:
  void Start() override;
};

// A toggle that, while on, makes each stroke run along a gradient: a drag starts at its beginning and
// every drag step moves on by 1 / distance (+ 0.001), round to the start past its end.
class BrushRainbowColorToggleController : public engine::Component {
 public:
  engine::Ref<LineConfig> lineConfig;
  engine::Ref<SketchbookController> canvas;
  engine::ParticleGradient gradient;
  float distance = 10;

  float Position() const { return _position; }

 protected:
  void Start() override;

 private:
  void Apply();
  engine::Ref<engine::Toggle> _toggle;
  float _position = 0;
};

// A button that writes its colour into the settings.
class ChangeColorOnClickController : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<LineConfig> lineConfig;
  engine::Color color = engine::Color::White();
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// A button that sets the brush (when it has one) and the texture of the settings.
class ChangeLineTextureOnClickController : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<LineConfig> lineConfig;
  BrushPtr brush;
  engine::TexturePtr texture;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// A button that opens its page on the canvas.
class SetActivePageConfig : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<SketchbookController> canvas;
  PageConfigPtr page;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// A button that switches full-screen mode at the current resolution.
class FullScreenButtonController : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Hides the toggle's graphic (its check mark) while the toggle is on.
class DisableToggleGraphicThenOn : public engine::Component {
 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Toggle> _toggle;
};

}  // namespace tulvi::game::sketchbook
