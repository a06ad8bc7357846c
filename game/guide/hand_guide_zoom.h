#pragma once
// HandGuideZoom: a pinching hand with an arrow showing the direction (spread for zooming in, squeeze for
// zooming out). Its animation runs from StartHandGuide until StopHandGuide; EndAnimator(0) fires the
// "AnimZoom" trigger of the hand's animation, and each pinch calls AnimationZoomCallback, which the scene
// hears as onAnimationZoomCallback(1, 2, 1, 2, ... by pinch, !isZoomIn). No sound of its own.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/guide/hand_guide.h"

namespace tulvi::engine {
class SpriteRenderer;
}

namespace tulvi::game::guide {

class HandGuideZoom : public HandGuide {
 public:
  enum class EAnim : int32_t { ZoomIn = 0, ZoomOut = 1 };

  // The trigger of the hand's animation controller.
  static constexpr const char* AnimZoom = "AnimZoom";
  // Key-frame event names.
  static constexpr const char* END_ANIMATOR = "EndAnimator";
  static constexpr const char* ANIMATION_ZOOM_CALLBACK = "AnimationZoomCallback";
  static constexpr const char* SOUND_CALLBACK = "SoundCallback";

  // (pinch 1 or 2, alternating; the negated isZoomIn of the pinch).
  engine::Callback<int, bool> onAnimationZoomCallback;
  // The arrow's renderer and its two pictures.
  engine::Ref<engine::SpriteRenderer> sprArrow;
  engine::SpritePtr sprZoomOut;
  engine::SpritePtr sprZoomIn;

  void StartHandGuide();
  void StopHandGuide();
  // The arrow shows the picture of the kind of zoom.
  void SetAnimationType(EAnim type);

  // Key-frame events.
  void EndAnimator(int index);
  void AnimationZoomCallback(int isZoomIn);
  void SoundCallback() {}

 protected:
  void BindAnimationEvents(engine::Animator& animator) override;

 private:
  int _callbackIndex = 0;
};

}  // namespace tulvi::game::guide
