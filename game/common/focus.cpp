/*
 * Keeps the look of the focus effect in the properties of one material, created in the constructor
 * and handed to the FocusMask in Awake. The setters and the tween of Change write the position,
 * texture and scale there, and the mask works out its hole from the same material. Alpha is the
 * exception and goes straight to the mask. The easing is read when Change creates its tween, so
 * SetEase has to be called before it.
 */
#include "game/common/focus.h"

#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/shader.h"
#include "engine/tween/tween_manager.h"
#include "game/common/focus_mask.h"

namespace tulvi::game::common {

void Focus::DefineShader() {
  // Each constructor calls this, so a name that is already registered is left as it is.
  if (engine::Shader::FindQuiet(SHADER_NAME)) return;
  engine::Shader::Define(SHADER_NAME)
      .DeclareVector(MASK_POSITION, {0.5f, 0.5f, 0, 0})
      .DeclareTexture(MASK_TEX, engine::EDefaultTexture::White)
      .DeclareFloat(SCALE, 0.0f);
}

Focus::Focus() {
  DefineShader();
  material = std::make_shared<engine::Material>(SHADER_NAME);
}

Focus::~Focus() = default;

void Focus::Awake() {
  _image = GetComponent<FocusMask>();
  if (FocusMask* mask = _image.Get()) mask->material = material;
}

void Focus::SetPosition(float x, float y) {
  // At least 1, so that a screen reporting no size does not lead to a division by zero.
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  material->SetVector(MASK_POSITION, {x / w, y / h, 0, 0});
}

void Focus::SetAlpha(float alpha) {
  if (FocusMask* mask = _image.Get()) mask->SetAlpha(alpha);
}

void Focus::SetEase(engine::EEase ease) {
  _easeType = ease;
  _isEaseType = true;
}

void Focus::SetEase(std::function<float(float)> curve) {
  _animationCurve = std::move(curve);
  _isEaseType = false;
}

void Focus::SetTexture2D(engine::Texture2DPtr texture) {
  _texture2D = texture;
  material->SetTexture(MASK_TEX, std::move(texture));
}

void Focus::SetSize(float size) {
  material->SetFloat(SCALE, size);
}

float Focus::Size() const {
  return material->GetFloat(SCALE);
}

void Focus::Change(float radius, float duration, engine::Action endCallback) {
  // The tween holds the material weakly and so does not prolong its life; once it is gone, the
  // getter gives 0 and the setter does nothing.
  std::weak_ptr<engine::Material> weak = material;
  engine::Ref<Focus> self(this);
  auto tween = engine::TweenManager::Default()
                   .To<float>(
                       [weak] {
                         auto m = weak.lock();
                         return m ? m->GetFloat(SCALE) : 0.0f;
                       },
                       [weak](const float& v) {
                         if (auto m = weak.lock()) m->SetFloat(SCALE, v);
                       },
                       radius, duration)
                   .SetTarget(engine::TweenTarget{this, [self] { return self.IsAlive(); }})
                   .OnComplete([endCallback = std::move(endCallback)] { endCallback(); });
  // An empty curve falls back to _easeType, which is the last EEase set, or Linear.
  if (_isEaseType || !_animationCurve) {
    tween.SetEase(_easeType);
  } else {
    tween.SetEase(_animationCurve);
  }
}

}  // namespace tulvi::game::common
