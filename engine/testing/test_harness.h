#pragma once
// TestHarness: boots the engine headless on a virtual clock with a fixed step (1/60 s unless asked
// otherwise) for tests. Frames run as fast as the machine allows; nothing ever sleeps.
//
//   TestHarness h;
//   h.Scenes().Register("Main", BuildMain);
//   h.Scenes().LoadScene("Main");
//   h.RunSeconds(2);
//   EXPECT_NE(h.Find("Canvas/Popup/Title"), nullptr);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace tulvi::engine {

class GameObject;
class SceneManager;
class InputSystem;
class RectTransform;

class TestHarness {
 public:
  struct Options {
    int framesPerSecond = 60;
    uint32_t randomSeed = 1;           // the shared Random is seeded with it
    std::string language = "English";  // the system language, whatever the machine's locale
    // Application::PersistentDataPath(); empty: a fresh temporary folder, removed with the harness.
    std::string dataDirectory;
    // A touch-only screen, as the program's --touch-screen makes it: no mouse, and the pointer helpers
    // below (Press, Move, Release, Tap, Drag) use a finger.
    bool touchScreen = false;
  };

  TestHarness() : TestHarness(Options{}) {}
  explicit TestHarness(Options options);
  TestHarness(const TestHarness&) = delete;
  TestHarness& operator=(const TestHarness&) = delete;
  ~TestHarness();

  Engine& GetEngine() { return _engine; }
  SceneManager& Scenes();
  VirtualClock& Clock() { return *_clock; }
  int FramesPerSecond() const { return _options.framesPerSecond; }
  const std::string& DataDirectory() const { return _dataDirectory; }

  // Runs n frame steps.
  void RunFrames(int n = 1);
  // Runs as many frames as seconds take at the fixed step (rounded up): RunSeconds(2) at 60 fps is 120.
  void RunSeconds(double seconds);
  // Runs frames until condition holds (checked before each frame) or maxFrames ran; true if it held.
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 6000);

  // An object by path from a root of any loaded scene ("Canvas/Popup/Title"), inactive ones included.
  GameObject* Find(std::string_view path) const;
  // The loaded scenes as indented text, one object per line with its components and state, e.g.
  //   [Main]
  //   Canvas {Transform, Canvas}
  //     Popup (inactive) {Transform}
  std::string DumpTree() const;

  // Injected input. Points are pixels of the 1280 x 720 reference view with the origin at the top-left,
  // as in a screenshot (InputSystem::ReferenceToScreen maps them onto the screen). Each helper queues its
  // events and runs the frames it needs, so its effect is visible when it returns. The pointer is the
  // mouse's left button, or on a touch screen the lowest finger id not down when it presses; GetInput()
  // gives finer control (queue events, then RunFrames yourself).
  InputSystem& GetInput();
  void Press(float x, float y);    // moves there and presses; one frame
  void Move(float x, float y);     // one frame
  void Release(float x, float y);  // moves there and releases; one frame
  void Tap(float x, float y);      // Press, then Release: two frames
  void Tap(Vector2 p) { Tap(p.x, p.y); }
  // The reference-view point of the centre of a UI rectangle (through its canvas and camera), to tap.
  Vector2 PointOf(const RectTransform* rect);
  // Press at from (one frame), one move per frame along the line for duration seconds, then Release at to.
  void Drag(Vector2 from, Vector2 to, double duration);
  // A finger: Began, Moved, Ended or Canceled; one frame.
  void Touch(int fingerId, ETouchPhase phase, float x, float y);
  // A key down for one frame, then up for one frame.
  void Key(EKeyCode key);
  void BackKey() { Key(EKeyCode::Escape); }
  // Typed text arriving in one frame.
  void TypeText(std::string_view utf8);

 private:
  Options _options;
  std::string _dataDirectory;
  bool _ownsDataDirectory = false;
  VirtualClock* _clock;
  Engine _engine;
  int _pointerFinger = 0;  // the finger of Press to Release on a touch screen
};

}  // namespace tulvi::engine
