#pragma once
// UIButton: the animated button of every screen. A press shrinks its target image to the pressed size and
// a release inside grows it back, after which the completion event fires. Presses closer together than
// pressAllowElapsedMilliSec (real time) are ignored completely, release included; with `once` the
// completion fires at most once per enabling.
#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/stopwatch.h"
#include "engine/ui/event_interfaces.h"

namespace tulvi::engine {
class AudioSource;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class UIButton : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
 public:
  static inline float INACTIVE_SIZE = 1.0f;
  static inline float ACTIVE_SIZE = 0.8f;
  static constexpr const char* BUTTON_SOUND = "eff_button_08";

  float SCALING_DURATION = 0.3f;
  engine::Ref<engine::Image> scaleTarget;
  engine::Ref<engine::AudioSource> audioSource;  // not used by the button itself
  bool isBasedScale = false;
  bool once = false;
  bool interactable = true;
  float inactiveSize = INACTIVE_SIZE;
  float activeSize = ACTIVE_SIZE;
  bool useSound = true;
  engine::Event<> onPress;
  engine::Event<> onRelease;
  engine::Event<> onComplete;
  int pressAllowElapsedMilliSec = 1000;

  bool IsDragging() const { return _isDragging; }
  void SetIsDragging(bool dragging) { _isDragging = dragging; }
  bool PlayedOnce() const { return _playedOnce; }
  // Clears (or sets) the completion mark of `once`, as re-enabling the button does.
  void SetPlayedOnce(bool playedOnce) { _playedOnce = playedOnce; }
  bool IsEnter() const { return _isEnter; }
  bool IsPressed() const { return _isPressed; }

  // Fires the completion (with `once`: only the first time since the button was enabled).
  void OnComplete();
  // The rectangle of the target's sprite (texels), zero without one.
  engine::Rect GetImageRectSize() const;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Animates the target to factor x its resting size or scale; onEnd runs when it gets there.
  void AnimateTo(float factor, engine::Action onEnd);

  bool _isDragging = false;
  bool _playedOnce = false;
  bool _isPressed = true;
  bool _isEnter = true;
  // The release of a press dropped by the guard is dropped too.
  bool _pressIgnored = false;
  engine::Stopwatch _stopwatch;
  engine::Vector2 _originTargetSize{0, 0};
  engine::Vector3 _originTargetScale{1, 1, 1};
  // Pivot to put back once a scale animation ends (an animation cut short leaves it for the next one).
  std::optional<engine::Vector2> _pivotToRestore;
};

}  // namespace tulvi::game::common
