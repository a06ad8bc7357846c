#pragma once
// ScriptPlayer: plays an InputScript into the input system on the engine's clock (unscaled time, so a
// paused game still receives its steps). Steps due in a frame are played in the Input phase before the
// input system reads its queue; screenshots and quitting happen at the end of that frame, after it was
// drawn. A tap presses in one frame and releases in the next; a drag, a swipe and a pinch press, then
// move once per frame along their lines until their duration has passed, then release at their ends.
// The pointer's steps use the mouse, or on a touch-only screen (InputSystem::TouchScreen) the finger the
// script chose for them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"

namespace tulvi::engine {

class Engine;

class ScriptPlayer : public ISystem {
 public:
  // Writes the current frame to a PNG file; false when it could not.
  using ScreenshotFunction = std::function<bool(const std::string& file)>;

  ScriptPlayer(Engine& engine, InputScript script, ScreenshotFunction screenshot);

  // Adds a player to the engine (Input and EndOfFrame phases), installing the input system if needed.
  static ScriptPlayer& Install(Engine& engine, InputScript script, ScreenshotFunction screenshot);

  void Tick(EFramePhase phase) override;
  // Every step has been played (drags included).
  bool Finished() const;

 private:
  // One pointer or finger of a step, from where it goes down to where it comes up.
  struct Track {
    bool pointer;  // the pointer (mouse or finger), else always a finger
    int fingerId;
    Vector2 from, to;
  };
  struct ActiveMotion {
    double start;
    double duration;
    std::vector<Track> tracks;
  };
  void Play(const ScriptStep& step, double now);
  void Advance(double now);
  // Presses, moves or releases a track's pointer at a reference point.
  void Push(const Track& track, InputSystem::EPointerAction action, Vector2 reference);

  Engine& _engine;
  InputScript _script;
  ScreenshotFunction _screenshot;
  size_t _next = 0;
  std::vector<ActiveMotion> _motions;
  std::vector<Track> _releaseNextFrame;
  bool _backUpNextFrame = false;
  std::vector<std::string> _screenshotsThisFrame;
  bool _quitThisFrame = false;
};

}  // namespace tulvi::engine
