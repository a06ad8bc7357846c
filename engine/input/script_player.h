#pragma once
// ScriptPlayer: plays an InputScript into the input system on the engine's clock (unscaled time, so a
// paused game still receives its steps). Steps due in a frame are played in the Input phase before the
// input system reads its queue; screenshots and quitting happen at the end of that frame, after it was
// drawn. A tap presses in one frame and releases in the next; a drag presses, then moves once per frame
// along its line until its duration has passed, then releases at its end point.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/input/input_script.h"

namespace tulvi::engine {

class Engine;
class InputSystem;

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
  struct ActiveDrag {
    double start;
    double duration;
    Vector2 from, to;
  };
  void Play(const ScriptStep& step, double now);
  void Advance(double now);

  Engine& _engine;
  InputScript _script;
  ScreenshotFunction _screenshot;
  size_t _next = 0;
  std::vector<ActiveDrag> _drags;
  std::vector<Vector2> _releaseNextFrame;
  bool _backUpNextFrame = false;
  std::vector<std::string> _screenshotsThisFrame;
  bool _quitThisFrame = false;
};

}  // namespace tulvi::engine
