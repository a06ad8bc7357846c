#pragma once
// LoadingProgress: an animated picture over a progress slider that can run by itself.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Image;
class Slider;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class LoadingProgress : public engine::Component {
 public:
  std::vector<engine::SpritePtr> animationSprites;
  engine::Ref<engine::Image> animationImage;
  engine::Ref<engine::Slider> slider;  // 0..1
  float FrameRate = 10;
  float SliderMoveAmount = 0.05f;

  // Starts the frame loop and, with autoSliding, the loop that moves the slider on by sliderMoveAmount each
  // frame and wraps it to 0 once it reaches 1. Returns the slider.
  engine::Slider* StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding);
  // First frame, slider at 0.
  void Reset();
  void StopAnimation();

  int CurrentSpriteIndex() const { return _curSpriteIndex; }

 protected:
  void Awake() override;

 private:
  void StepSprite();
  void StepSlider();

  int _maxSpriteLen = 0;
  int _curSpriteIndex = 0;
  engine::CoroutineHandle _cLoopRefreshSprites;
  engine::CoroutineHandle _cLoopSlider;
};

}  // namespace tulvi::game::common
