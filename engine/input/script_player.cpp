/*
 * Plays script steps as input pushes and settles what earlier frames still owe. Each Input tick
 * runs Advance, which first sends the releases left by taps and the back key, then moves the
 * running motions, and only then hands newly due steps to Play. Play therefore leaves work behind
 * in member lists and flags instead of completing it: the next Advance takes up releases and
 * motions, and the EndOfFrame tick takes up screenshots and quitting. Positions stay in the
 * script's reference space until Push or Play converts them.
 */
#include "engine/input/script_player.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"

namespace tulvi::engine {

ScriptPlayer::ScriptPlayer(Engine& engine, InputScript script, ScreenshotFunction screenshot)
    : _engine(engine), _script(std::move(script)), _screenshot(std::move(screenshot)) {}

ScriptPlayer& ScriptPlayer::Install(Engine& engine, InputScript script, ScreenshotFunction screenshot) {
  // Advance does nothing without an input system, so the script would never move on if this were
  // left out.
  InputSystem::Install(engine);
  return engine.AddSystem(std::make_unique<ScriptPlayer>(engine, std::move(script), std::move(screenshot)),
                          {EFramePhase::Input, EFramePhase::EndOfFrame}, -10);
}

// The last step being played is not enough: a tap or back key still owes its release and a motion
// its remaining moves, which later Advance calls deliver.
bool ScriptPlayer::Finished() const {
  return _next >= _script.Steps().size() && _motions.empty() && _releaseNextFrame.empty() &&
         !_backUpNextFrame;
}

void ScriptPlayer::Tick(EFramePhase phase) {
  if (phase == EFramePhase::Input) {
    Advance(Time::UnscaledTime());
    return;
  }
  if (phase != EFramePhase::EndOfFrame) return;
  // Screenshots come before the quit check, so a script that asks for both in one frame still gets
  // its picture.
  for (const std::string& file : _screenshotsThisFrame) {
    if (!_screenshot) {
      Log::Error("script: no screen to take '{}' from", file);
    } else if (_screenshot(file)) {
      Log::Info("script: screenshot '{}'", file);
    } else {
      Log::Error("script: screenshot '{}' failed", file);
    }
  }
  _screenshotsThisFrame.clear();
  if (_quitThisFrame) {
    Log::Info("script: quit");
    _engine.Quit();
    _quitThisFrame = false;
  }
}

// Needs an installed input system, since the pointer is dereferenced unchecked; Advance, where
// every call starts, has already returned if there is none.
void ScriptPlayer::Push(const Track& track, InputSystem::EPointerAction action, Vector2 reference) {
  InputSystem& input = *_engine.GetSystem<InputSystem>();
  const Vector2 at = input.ReferenceToScreen(reference);
  if (track.pointer)
    input.PushPointer(action, at, track.fingerId);
  else
    input.PushFinger(action, at, track.fingerId);
}

void ScriptPlayer::Advance(double now) {
  using EPointerAction = InputSystem::EPointerAction;
  InputSystem* input = _engine.GetSystem<InputSystem>();
  if (!input) return;
  // Old releases go out before new steps, so a second tap with the same finger due this frame
  // presses after the first one has come up.
  for (const Track& track : _releaseNextFrame) Push(track, EPointerAction::Up, track.to);
  _releaseNextFrame.clear();
  if (_backUpNextFrame) input->PushKey(EKeyCode::Escape, false);
  _backUpNextFrame = false;
  for (auto it = _motions.begin(); it != _motions.end();) {
    // With start 2.0, duration 0.5 and now 2.25, t is 0.5, and a track from x 100 to 300 is moved
    // to 200. A duration of zero counts as finished, which avoids the division.
    const double t = it->duration > 0 ? (now - it->start) / it->duration : 1.0;
    // A late frame can give t = 1.3; clamping makes the last move land exactly on the end point,
    // where the Up follows.
    const float along = static_cast<float>(std::clamp(t, 0.0, 1.0));
    for (const Track& track : it->tracks) {
      Push(track, EPointerAction::Move, glm::mix(track.from, track.to, along));
      if (t >= 1.0) Push(track, EPointerAction::Up, track.to);
    }
    if (t >= 1.0)
      it = _motions.erase(it);
    else
      ++it;
  }
  // Steps must be in time order, because the loop stops at the first one not yet due. The 1e-9
  // absorbs rounding in the clock: ten additions of 0.1 fall just short of 1.0, yet a step at 1.0
  // should play then.
  const auto& steps = _script.Steps();
  while (_next < steps.size() && steps[_next].time <= now + 1e-9) Play(steps[_next++], now);
}

void ScriptPlayer::Play(const ScriptStep& s, double now) {
  using EPointerAction = InputSystem::EPointerAction;
  InputSystem& input = *_engine.GetSystem<InputSystem>();
  const Vector2 at = input.ReferenceToScreen(s.from);
  const Track pointer{true, s.fingerId, s.from, s.from};  // taps, presses and releases
  switch (s.kind) {
    case EScriptStep::Tap:
      Push(pointer, EPointerAction::Down, s.from);
      _releaseNextFrame.push_back(pointer);
      break;
    case EScriptStep::Press:
      Push(pointer, EPointerAction::Down, s.from);
      break;
    case EScriptStep::Release:
      Push(pointer, EPointerAction::Up, s.from);
      break;
    case EScriptStep::Drag:
    case EScriptStep::Swipe:
    case EScriptStep::Pinch: {
      // A motion played late keeps its full length: a 0.5 s drag set for 1.0 but reached at 1.3
      // ends at 1.8. If the tolerance let the step in slightly early, its own time is the start.
      ActiveMotion motion{std::max(now, s.time), s.duration, {}};
      if (s.kind == EScriptStep::Pinch) {
        const auto [leftFrom, rightFrom] = s.PinchFingersAt(0);
        const auto [leftTo, rightTo] = s.PinchFingersAt(1);
        // Only the end positions are asked for; Advance moves both fingers between them in
        // straight lines.
        motion.tracks = {{false, s.fingerId, leftFrom, leftTo}, {false, s.secondFingerId, rightFrom, rightTo}};
      } else {
        // A drag acts as the pointer, a swipe always as a finger.
        motion.tracks = {{s.kind == EScriptStep::Drag, s.fingerId, s.from, s.to}};
      }
      for (const Track& track : motion.tracks) Push(track, EPointerAction::Down, track.from);
      // Appending is possible here because Advance has finished iterating over _motions before it
      // calls Play.
      _motions.push_back(std::move(motion));
      break;
    }
    // Raw touches are passed on one phase at a time; nothing releases them unless the script has a
    // TouchUp.
    case EScriptStep::TouchDown:
      input.PushTouch(s.fingerId, ETouchPhase::Began, at);
      break;
    case EScriptStep::TouchMove:
      input.PushTouch(s.fingerId, ETouchPhase::Moved, at);
      break;
    case EScriptStep::TouchUp:
      input.PushTouch(s.fingerId, ETouchPhase::Ended, at);
      break;
    case EScriptStep::BackKey:
      input.PushKey(EKeyCode::Escape, true);
      _backUpNextFrame = true;
      break;
    case EScriptStep::Screenshot:
      _screenshotsThisFrame.push_back(s.file);
      break;
    case EScriptStep::Quit:
      // Only a flag is set, so other steps due in this frame still play.
      _quitThisFrame = true;
      break;
  }
}

}  // namespace tulvi::engine
