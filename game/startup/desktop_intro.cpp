/*
 * Plays the logo animation on the desktop bridge and reports its end as if a native video had
 * finished. Awake hands the bridge a hook, the hook runs Play, and Play schedules all tweens at
 * once with growing delays. Update then only watches the clock and the taps until Finish raises
 * the event. The flags _playing and _finished let this happen once per object.
 */
#include "game/startup/desktop_intro.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/common/audio_manager.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"

namespace tulvi::game::startup {

namespace {

// The animation's beats, in seconds from its start.
constexpr float FACE_START = 0.15f;
// Shorter than FACE_POP, so the pops overlap: the first face grows from 0.15 to 0.50 s, the second
// already starts at 0.31 s.
constexpr float FACE_STEP = 0.16f;
constexpr float FACE_POP = 0.35f;
constexpr float WORDMARK_DROP = 0.5f;
constexpr float WORDMARK_HEIGHT = 720;  // canvas units above its place: out of sight
constexpr float COVER_FADE = 0.35f;

// Null when the bridge is of another kind, so each caller tests the result.
native::DummyNativeManager* DesktopBridge() {
  return dynamic_cast<native::DummyNativeManager*>(native::NativeManager::NativeBridge());
}

bool TappedThisFrame() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (const engine::Touch& touch : engine::Input::Touches())
    if (touch.phase == engine::ETouchPhase::Began) return true;
  return false;
}

}  // namespace

void DesktopIntro::Awake() {
  native::DummyNativeManager* bridge = DesktopBridge();
  if (!bridge) return;
  bridge->SetDesktopIntro([self = engine::Ref<DesktopIntro>(this)] {
    if (DesktopIntro* intro = self.Get()) intro->Play();
  });
  // Hidden until the intro is asked for.
  for (auto& face : faces)
    if (engine::Transform* t = face.Get()) t->SetLocalScale({0, 0, 1});
  // Raised here by the same height that Play takes off again, so the wordmark lands where the
  // scene placed it.
  if (auto* t = dynamic_cast<engine::RectTransform*>(wordmark.Get())) {
    t->SetAnchoredPosition(t->AnchoredPosition() + engine::Vector2{0, WORDMARK_HEIGHT});
  }
}

void DesktopIntro::OnDestroy() {
  // The hook must not outlive the scene that answers it.
  if (native::DummyNativeManager* bridge = DesktopBridge()) bridge->SetDesktopIntro({});
}

float DesktopIntro::Duration() const {
  return std::clamp(duration, 0.0f, MAX_DURATION);
}

void DesktopIntro::Play() {
  // A repeated request, even after the end, neither restarts the tweens nor raises a second event.
  if (_playing || _finished) return;
  _playing = true;
  _startTime = engine::Time::GameTime();
  engine::Log::Info("desktop intro playing");
  common::AudioManager::Instance()->PlayEffect(JINGLE);
  float at = FACE_START;
  for (auto& face : faces) {
    if (engine::Transform* t = face.Get())
      engine::DOScale(*t, 1.0f, FACE_POP).SetDelay(at).SetEase(engine::EEase::OutBack);
    // Counted for a missing face too, so the rhythm holds. With five entries the wordmark starts
    // at 0.15 + 5 * 0.16 = 0.95 s.
    at += FACE_STEP;
  }
  if (auto* t = dynamic_cast<engine::RectTransform*>(wordmark.Get())) {
    engine::DOAnchorPosY(*t, t->AnchoredPosition().y - WORDMARK_HEIGHT, WORDMARK_DROP)
        .SetDelay(at)
        .SetEase(engine::EEase::OutBounce);
  }
  // With 2.8 s the fade runs from 2.45 s to the end; a duration below COVER_FADE starts it at
  // once.
  if (engine::CanvasGroup* c = cover.Get())
    engine::DOFade(*c, 1.0f, COVER_FADE).SetDelay(std::max(0.0f, Duration() - COVER_FADE));
}

void DesktopIntro::Update() {
  if (!_playing) return;
  // The press that skips is taken in the frame after the intro began at the earliest.
  const bool skipped = engine::Time::GameTime() > _startTime && TappedThisFrame();
  // The small tolerance keeps rounding from costing one more frame.
  if (skipped || engine::Time::GameTime() - _startTime + 1e-6 >= Duration()) Finish();
}

void DesktopIntro::Finish() {
  // Both flags change before the event, so its listeners already see the intro as finished.
  _playing = false;
  _finished = true;
  if (native::DummyNativeManager* bridge = DesktopBridge()) bridge->NotifyIntroVideoFinished();
}

}  // namespace tulvi::game::startup
