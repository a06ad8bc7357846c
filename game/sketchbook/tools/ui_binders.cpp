/*
 * Carries values between UI controls and the shared tool settings. A slider binder writes on the
 * slider's change event and reads back in LateUpdate, with each subclass supplying Read and Write
 * for one value; the colour toggles and the colour and texture buttons only write. The settings
 * are looked up at each use, so a lineConfig assigned after Start is still picked up.
 */
#include "game/sketchbook/tools/ui_binders.h"

#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"

namespace tulvi::game::sketchbook {

void SliderValueBinder::Start() {
  _slider = GetComponent<engine::Slider>();
  if (engine::Slider* slider = _slider.Get()) {
    slider->onValueChanged.AddListener(this, [this](float value) {
      if (LineConfig* config = lineConfig.Get()) Write(*config, value);
    });
  }
}

void SliderValueBinder::LateUpdate() {
  engine::Slider* slider = _slider.Get();
  const LineConfig* config = lineConfig.Get();
  if (!slider || !config) return;
  const float value = Read(*config);
  // Setting the value without notifying keeps the listener from writing it straight back into the
  // settings.
  if (slider->Value() != value) slider->SetValueWithoutNotify(value);
}

// Replaces the base class's read-back: here the slider wins, so a scale set elsewhere is
// overwritten with the slider's value on the next LateUpdate.
void BrushSizeSliderController::LateUpdate() {
  engine::Slider* slider = Slider();
  if (LineConfig* config = lineConfig.Get(); slider && config) Write(*config, slider->Value());
}
float BrushSizeSliderController::Read(const LineConfig& config) const {
  return config.scale;
}
void BrushSizeSliderController::Write(LineConfig& config, float value) {
  config.scale = value;
}

float BrushSpacingSliderController::Read(const LineConfig& config) const {
  return config.spacing;
}
void BrushSpacingSliderController::Write(LineConfig& config, float value) {
  config.spacing = value;
}

float BrushAlphaSliderController::Read(const LineConfig& config) const {
  return config.color.Alpha();
}
void BrushAlphaSliderController::Write(LineConfig& config, float value) {
  config.color.SetAlpha(value);
}

float BrushHueSliderController::Read(const LineConfig& config) const {
  return config.color.H();
}
void BrushHueSliderController::Write(LineConfig& config, float value) {
  config.color.SetH(value);
}

void BrushColorToggleController::Start() {
  if (auto* toggle = GetComponent<engine::Toggle>()) {
    toggle->onValueChanged.AddListener(this, [this](bool on) {
      // The toggle also reports being switched off; that is ignored, so the colour chosen by
      // another toggle is not overwritten.
      if (LineConfig* config = lineConfig.Get(); on && config) config->color.SetColor(color);
    });
  }
}

void BrushRainbowColorToggleController::Start() {
  _toggle = GetComponent<engine::Toggle>();
  SketchbookController* c = canvas.Get();
  if (!c) return;
  c->onDragBegin.AddListener(this, [this] {
    _position = 0;
    Apply();
  });
  c->onDragMove.AddListener(this, [this] {
    // With distance 10 a step is 0.101: nine steps reach 0.909, and the tenth would give 1.01 and
    // so restarts at 0, dropping the excess. The position advances even while the toggle is off;
    // Apply decides whether a colour is written.
    _position += 1 / distance + 0.001f;
    if (_position > 1) _position = 0;
    Apply();
  });
}

void BrushRainbowColorToggleController::Apply() {
  engine::Toggle* toggle = _toggle.Get();
  LineConfig* config = lineConfig.Get();
  if (toggle && toggle->IsOn() && config) config->color.SetColor(gradient.Evaluate(_position));
}

void ChangeColorOnClickController::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (LineConfig* config = lineConfig.Get()) config->color.SetColor(color);
}

void ChangeLineTextureOnClickController::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  LineConfig* config = lineConfig.Get();
  if (!config) return;
  if (brush) config->brush = brush;
  // The texture is written even when null, which clears the one in the settings, while a missing
  // brush leaves the current brush in place.
  config->texture = texture;
}

void SetActivePageConfig::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (SketchbookController* c = canvas.Get(); c && page) c->SetActivePageConfig(page);
}

void FullScreenButtonController::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  engine::Screen::SetResolution(engine::Screen::width(), engine::Screen::height(),
                                !engine::Screen::fullScreen());
}

void DisableToggleGraphicThenOn::Start() {
  _toggle = GetComponent<engine::Toggle>();
}

void DisableToggleGraphicThenOn::LateUpdate() {
  engine::Toggle* toggle = _toggle.Get();
  engine::Graphic* graphic = toggle ? toggle->GetGraphic() : nullptr;
  // The graphic should be enabled exactly when the toggle is off, so equal states mean the two are
  // out of step. Checking each frame also catches changes made to the graphic elsewhere.
  if (graphic && graphic->Enabled() == toggle->IsOn()) graphic->SetEnabled(!toggle->IsOn());
}

}  // namespace tulvi::game::sketchbook
