#pragma once
// ToolButton: one tool of the column (crayon, brush, glitter, fill, roller, stamp, eraser). A tap hands
// the tool's position to the picker manager; selected, the button grows, shows its effects and puts its
// brush (and its pattern, when it has one) into the shared tool settings. It also switches its brush
// between normal colours and the page's reference colours (the rainbow swatch). Main thread.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "engine/ui/event_interfaces.h"
#include "game/sketchbook/brush/brush.h"

namespace tulvi::engine {
class GameObject;
class ParticleSystem;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class LineConfig;

class ToolButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  enum class EBrushPickerType : int { Color = 0, Pattern = 1, Stamp = 2 };
  static constexpr float SELECTED_SCALE = 1.15f;
  static constexpr const char* SELECT_SOUND = "eff_object_select_01";

  // Called with uiPosition when the button is tapped.
  engine::Callback<int> toolButtonAction;
  engine::Ref<LineConfig> lineConfig;
  BrushPtr brush;
  engine::TexturePtr patternTexture;
  // The glow behind the selected tool and its sparkles.
  engine::Ref<engine::GameObject> objEffect;
  engine::Ref<engine::ParticleSystem> particleSystem;
  EBrushPickerType eBrushType = EBrushPickerType::Color;
  int uiPosition = 0;
  int defaultColorPosition = 0;
  bool useTwinkle = false;

  void SetSelected(bool isSelect);
  bool IsSelected() const { return _selected; }
  // The brush's swatch renderers paint the page's reference colours, or normal colours again.
  void SetRecoverMaterial();
  void SetNormalMaterial();
  bool IsRecoverMaterial() const;
  virtual void EffectScriptEnable(bool enable);
  void SetToggleEnable(bool isEnable) { _toggleEnabled = isEnable; }
  bool IsToggleEnabled() const { return _toggleEnabled; }
  void SetTouchBlock(bool isBlock) { _isBlockTouch = isBlock; }
  bool UseTwinkle() const { return useTwinkle; }
  // Whether the start-up checks passed.
  bool IsReady() const { return !_inert; }

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
  // How the button shows that it is (no longer) the chosen tool: its size and effects.
  virtual void ShowSelection(bool isSelect);
  void SetRecover(bool recover);

  bool _inert = false;
  bool _selected = false;

 private:
  bool _toggleEnabled = true;
  bool _isBlockTouch = false;
};

}  // namespace tulvi::game::sketchbook
