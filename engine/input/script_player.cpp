/*
 * Plays script steps by pushing raw events into the input system's queue. In the Input phase
 * Advance first finishes what earlier frames left over (releases, the back key, running drags),
 * then hands the steps that have come due to Play. Play pushes events at once and keeps the rest
 * as state for a later frame or for EndOfFrame.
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
  InputSystem::Install(engine);
  // Order -10 puts the player ahead of the input system in the Input phase, so its events can be
  // applied in the same frame.
  return engine.AddSystem(std::make_unique<ScriptPlayer>(engine, std::move(script), std::move(screenshot)),
                          {EFramePhase::Input, EFramePhase::EndOfFrame}, -10);
}

bool ScriptPlayer::Finished() const {
  // A tap as the last step keeps this false until the next frame has pushed its release.
  return _next >= _script.Steps().size() && _drags.empty() && _releaseNextFrame.empty() && !_backUpNextFrame;
}

void ScriptPlayer::Tick(EFramePhase phase) {
  if (phase == EFramePhase::Input) {
    Advance(Time::UnscaledTime());
    return;
  }
  if (phase != EFramePhase::EndOfFrame) return;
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
  // Comes after the screenshots, so a quit due in the same frame does not lose them.
  if (_quitThisFrame) {
    Log::Info("script: quit");
    _engine.Quit();
    _quitThisFrame = false;
  }
}

void ScriptPlayer::Advance(double now) {
  InputSystem* input = _engine.GetSystem<InputSystem>();
  if (!input) return;
  // Queued before any new step: a new press ahead of this release would find the button held and
  // be dropped as no change.
  for (Vector2 p : _releaseNextFrame) input->PushMouseButton(0, false, input->ReferenceToScreen(p));
  _releaseNextFrame.clear();
  if (_backUpNextFrame) input->PushKey(EKeyCode::Escape, false);
  _backUpNextFrame = false;
  for (auto it = _drags.begin(); it != _drags.end();) {
    // With start 2.0, duration 0.5 and now 2.25, t is 0.5, the middle of the line. The clamp below
    // keeps a late frame at the end point. A duration of 0 ends the drag on the frame after its
    // press.
    const double t = it->duration > 0 ? (now - it->start) / it->duration : 1.0;
    const Vector2 p = glm::mix(it->from, it->to, static_cast<float>(std::clamp(t, 0.0, 1.0)));
    input->PushMouseMove(input->ReferenceToScreen(p));
    if (t >= 1.0) {
      input->PushMouseButton(0, false, input->ReferenceToScreen(it->to));
      it = _drags.erase(it);
    } else {
      ++it;
    }
  }
  // A slow frame plays several due steps in script order; 1e-9 absorbs rounding in the times.
  const auto& steps = _script.Steps();
  while (_next < steps.size() && steps[_next].time <= now + 1e-9) Play(steps[_next++], now);
}

void ScriptPlayer::Play(const ScriptStep& s, double now) {
  InputSystem& input = *_engine.GetSystem<InputSystem>();
  const Vector2 at = input.ReferenceToScreen(s.from);
  switch (s.kind) {
    case EScriptStep::Tap:
      input.PushMouseMove(at);
      input.PushMouseButton(0, true, at);
      _releaseNextFrame.push_back(s.from);
      break;
    case EScriptStep::Press:
      input.PushMouseMove(at);
      input.PushMouseButton(0, true, at);
      break;
    case EScriptStep::Release:
      input.PushMouseMove(at);
      input.PushMouseButton(0, false, at);
      break;
    case EScriptStep::Drag:
      input.PushMouseMove(at);
      input.PushMouseButton(0, true, at);
      // Timed from the actual press: a step due at 1.0 but played at 1.2 with a duration of 0.5
      // ends at 1.7.
      _drags.push_back(ActiveDrag{std::max(now, s.time), s.duration, s.from, s.to});
      break;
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
      _quitThisFrame = true;
      break;
  }
}

}  // namespace tulvi::engine
