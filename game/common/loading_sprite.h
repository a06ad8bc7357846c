#pragma once
// LoadingSprite: the loading character: an animated image over a full-screen background, shown while a
// scene loads. The animation plays by itself whenever the object is active.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class Animator;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class LoadingSprite : public engine::Component {
 public:
  // The image showing the animated character (set by the template); its animator plays the frames.
  engine::Ref<engine::Image> animationImage;

  // Resizes the image to its sprite's native size and rewinds the animation.
  void Reset();
  // Both only leave any recorded-playback mode of the animation; the arguments are not used.
  void StartAnimation(float rate, bool activeBackground);
  void StopAnimation();

  engine::Animator* GetAnimator() const;

 protected:
  void Awake() override;

 private:
  void LeavePlayback();

  engine::Ref<engine::Animator> _animator;
};

}  // namespace tulvi::game::common
