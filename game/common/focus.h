#pragma once
// Focus: a dimmed screen with a round hole that draws the eye to one point. The hole's place, size and
// mask picture are the properties "_MaskPosition" (fractions of the screen), "_Scale" (the radius, a
// fraction of the screen height) and "_MaskTex" of its material; FocusMask on the same object draws them.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/tween/ease.h"

namespace tulvi::engine {
class Material;
}

namespace tulvi::game::common {

class FocusMask;

class Focus : public engine::Component {
 public:
  static constexpr const char* SHADER_NAME = "Game/Focus";
  static constexpr const char* MASK_POSITION = "_MaskPosition";
  static constexpr const char* MASK_TEX = "_MaskTex";
  static constexpr const char* SCALE = "_Scale";

  // Registers the focus shader's properties (once; drawing is done as geometry by FocusMask).
  static void DefineShader();

  Focus();
  ~Focus() override;

  // The material whose properties place the hole.
  std::shared_ptr<engine::Material> material;

  // Screen pixels.
  void SetPosition(float x, float y);
  void SetAlpha(float alpha);
  void SetEase(engine::EEase ease);
  void SetEase(std::function<float(float)> curve);
  void SetTexture2D(engine::Texture2DPtr texture);
  void SetSize(float size);
  float Size() const;
  // Animates "_Scale" from its value to radius over duration seconds with the chosen easing, then runs
  // endCallback.
  void Change(float radius, float duration, engine::Action endCallback);

 protected:
  void Awake() override;

 private:
  engine::Ref<FocusMask> _image;
  engine::EEase _easeType = engine::EEase::Linear;
  std::function<float(float)> _animationCurve;
  engine::Texture2DPtr _texture2D;
  bool _isEaseType = true;
};

}  // namespace tulvi::game::common
