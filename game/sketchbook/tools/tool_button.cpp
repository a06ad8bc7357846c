/*
 * Turns a tap into a callback, and a selection into values in the shared tool settings. A click
 * only reports uiPosition through toolButtonAction; the button becomes selected when SetSelected
 * is called, which updates the look and then writes the brush. The reference-colour mode is stored
 * in the brush's filters, not in the button, so buttons that share a brush share its mode.
 */
#include "game/sketchbook/tools/tool_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "game/common/audio_manager.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/brush/render/render_filters.h"

namespace tulvi::game::sketchbook {

void ToolButton::Start() {
  const std::string& name = GetGameObject()->Name();
  if (!particleSystem) {
    engine::Log::Error("{0} , Particle System is Null", name);
    _inert = true;
  }
  if (!objEffect) {
    engine::Log::Error("{0} , Effect Object is Null", name);
    _inert = true;
  }
  // SetSelected may have run before Start, so the effects are set from the stored state and not
  // simply switched off.
  EffectScriptEnable(_selected);
}

void ToolButton::OnPointerClick(engine::PointerEventData& eventData) {
  // The event is used up before the checks, so a blocked or inert button still consumes the tap.
  eventData.Use();
  if (_inert || !_toggleEnabled || _isBlockTouch) return;
  toolButtonAction(uiPosition);
}

void ToolButton::ShowSelection(bool isSelect) {
  const float scale = isSelect ? SELECTED_SCALE : 1.0f;
  GetTransform()->SetLocalScale({scale, scale, 1});
  EffectScriptEnable(isSelect);
}

void ToolButton::SetSelected(bool isSelect) {
  const bool changed = isSelect != _selected;
  _selected = isSelect;
  // Selecting the tool again skips the animation but still plays the sound and rewrites the
  // settings, which puts the tool's brush back if another control replaced it.
  if (changed) ShowSelection(isSelect);
  if (!isSelect) return;
  common::AudioManager::Instance()->PlayEffect(SELECT_SOUND);
  if (LineConfig* config = lineConfig.Get()) {
    config->brush = brush;
    if (patternTexture) config->texture = patternTexture;
  }
}

void ToolButton::EffectScriptEnable(bool enable) {
  if (engine::GameObject* effect = objEffect.Get()) effect->SetActive(enable);
  if (engine::ParticleSystem* ps = particleSystem.Get()) {
    if (enable)
      ps->Play();
    else
      ps->Stop();
  }
}

void ToolButton::SetRecover(bool recover) {
  if (!brush) return;
  for (const auto& filter : brush->filters) {
    if (auto* swatch = dynamic_cast<RenderSwatch*>(filter.get())) swatch->IsRecoverMaterial = recover;
    if (auto* point = dynamic_cast<RenderSwatchWithPointMaterial*>(filter.get()))
      point->IsRecoverMaterial = recover;
  }
}

void ToolButton::SetRecoverMaterial() {
  SetRecover(true);
}

void ToolButton::SetNormalMaterial() {
  SetRecover(false);
}

// One filter in reference-colour mode is enough for true; without a brush the answer is false.
bool ToolButton::IsRecoverMaterial() const {
  if (!brush) return false;
  for (const auto& filter : brush->filters) {
    if (auto* swatch = dynamic_cast<const RenderSwatch*>(filter.get()); swatch && swatch->IsRecoverMaterial)
      return true;
    if (auto* point = dynamic_cast<const RenderSwatchWithPointMaterial*>(filter.get());
        point && point->IsRecoverMaterial)
      return true;
  }
  return false;
}

}  // namespace tulvi::game::sketchbook
