/*
 * Runs two separate coroutine loops, one turning through the pictures and one moving the slider,
 * both paced by FrameRate. StartAnimation ends the loops of an earlier call before starting its
 * own, so repeated calls don't stack up. Reset rewinds the picture and slider but stops neither
 * loop.
 */
#include "game/common/loading_progress.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/common/frame_loop.h"

namespace tulvi::game::common {

void LoadingProgress::Awake() {
  // Counted once, so animationSprites must be filled before Awake and must not shrink afterwards:
  // StepSprite indexes by this count.
  _maxSpriteLen = static_cast<int>(animationSprites.size());
}

engine::Slider* LoadingProgress::StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding) {
  FrameRate = frameRate;
  SliderMoveAmount = sliderMoveAmount;
  StopAnimation();
  _cLoopRefreshSprites =
      StartCoroutine(CRepeatAtFrameRate([this] { return FrameRate; }, [this] { StepSprite(); }));
  if (autoSliding)
    _cLoopSlider = StartCoroutine(CRepeatAtFrameRate([this] { return FrameRate; }, [this] { StepSlider(); }));
  return slider.Get();
}

void LoadingProgress::Reset() {
  _curSpriteIndex = 0;
  if (engine::Image* image = animationImage.Get(); image && _maxSpriteLen > 0)
    image->SetSprite(animationSprites[0]);
  if (engine::Slider* s = slider.Get()) s->SetValue(0);
}

void LoadingProgress::StopAnimation() {
  if (_cLoopRefreshSprites.IsRunning()) StopCoroutine(_cLoopRefreshSprites);
  if (_cLoopSlider.IsRunning()) StopCoroutine(_cLoopSlider);
}

void LoadingProgress::StepSprite() {
  if (_maxSpriteLen <= 0) return;
  if (engine::Image* image = animationImage.Get()) image->SetSprite(animationSprites[_curSpriteIndex]);
  // Moves on after showing, so the index names the next picture: 0, 1, 2, 0 with three sprites.
  _curSpriteIndex = (_curSpriteIndex + 1) % _maxSpriteLen;
}

void LoadingProgress::StepSlider() {
  engine::Slider* s = slider.Get();
  if (!s) return;
  const float value = s->Value() + SliderMoveAmount;
  // The overshoot is dropped on wrapping: 0.9 plus 0.2 gives 0, not 0.1.
  s->SetValue(value >= 1.0f ? 0.0f : value);
}

}  // namespace tulvi::game::common
