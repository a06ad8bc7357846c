#pragma once
// Fade: a full-screen image whose alpha is animated to cover and uncover the screen during transitions.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace tulvi::engine {
class Image;
}

namespace tulvi::game::common {

class Fade : public engine::Component {
 public:
  // Red, green and blue at once; the image keeps its alpha.
  void SetColor(const engine::Color& color);
  // Alpha at once.
  void SetAlpha(float alpha);
  float Alpha() const;
  // After delayTime seconds, animates the alpha to fadeValue over fadeDuration seconds with the easing, then
  // runs endCallback. Replaces a change still running (its callback never runs).
  void Change(float fadeValue, float fadeDuration, engine::EEase easeType, float delayTime,
              engine::Action endCallback);

  engine::Image* GetImage() const;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Image> _image;
};

}  // namespace tulvi::game::common
