#pragma once
// DesktopIntro: the intro where no native video player exists (the desktop bridge). It takes the bridge's
// intro hook, so the intro-video request plays our own short logo animation instead; after at most
// MAX_DURATION seconds, or at the first tap, it raises the bridge's intro-video event. On a device the
// hook is never taken and the native video plays.
//
// The scene gives the parts it animates: the character faces pop up one after another, the wordmark drops
// in with a bounce, and the cover fades in over the last moment so the splash follows from a clear screen.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"

namespace tulvi::game::startup {

class DesktopIntro : public engine::Component {
 public:
  static constexpr float MAX_DURATION = 3.0f;
  // Plays with the animation: a note for each face that pops up, a chord when the wordmark lands.
  static constexpr const char* JINGLE = "eff_logo_jingle";

  // Seconds the whole animation takes (at most MAX_DURATION).
  float duration = 2.8f;
  // Popped in one after another.
  std::vector<engine::Ref<engine::Transform>> faces;
  // Drops in after the faces.
  engine::Ref<engine::Transform> wordmark;
  // Faded in at the end from the alpha it has; may be absent.
  engine::Ref<engine::CanvasGroup> cover;

  // Starts the animation (the bridge's hook calls it).
  void Play();
  bool IsPlaying() const { return _playing; }
  bool IsFinished() const { return _finished; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Finish();
  float Duration() const;

  bool _playing = false;
  bool _finished = false;
  double _startTime = 0;
};

}  // namespace tulvi::game::startup
