#pragma once
// InputSystem: the engine's input devices. Raw events (from SDL, from tests, from a script) are queued
// as they arrive and turned into the state of one frame in the Input phase: buttons and keys that went
// down or up this frame, the mouse position and wheel, the touches with their phases, the text typed.
//
// Every transition is seen by at least one frame: when a button, key or finger changes twice before a
// frame runs (a press and its release in one burst of events), the second change and everything queued
// after it wait for the next frame.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up. Injected positions
// (tests, scripts) are pixels of the 1280 x 720 reference view with the origin at the top-left corner,
// as in a screenshot; they map onto the 16:9 area centred in the screen (ReferenceToScreen).
//
// Which device has the pointer follows the events: a desktop starts with its mouse, a phone without one.
// A finger that goes down hands the pointer to the touches until a real mouse moves, clicks or scrolls
// again, and while any finger is down the touches keep it whatever the mouse does; only a press of the
// mouse that was going on when the finger landed keeps the mouse until its release. A touch-only screen
// (SetTouchScreen, the program's --touch-screen) has no mouse at all: mouse events are dropped.
//
// Main thread only. Install() adds the system to an engine for the Input phase; Input (input.h) is the
// static view game code reads.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_phase.h"
#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace tulvi::engine {

class Engine;

class InputSystem : public ISystem {
 public:
  static constexpr int MOUSE_BUTTON_COUNT = 3;  // 0 left, 1 right, 2 middle
  static constexpr float REFERENCE_WIDTH = 1280.0f;
  static constexpr float REFERENCE_HEIGHT = 720.0f;

  InputSystem() = default;

  // The engine's input system, added for the Input phase when it has none yet.
  static InputSystem& Install(Engine& engine);
  // The running engine's input system, or null.
  static InputSystem* Current();

  void Tick(EFramePhase phase) override;

  // --- Raw events, applied at the next Input phase (screen pixels, bottom-left origin). ---
  void PushMouseMove(Vector2 screen);
  void PushMouseButton(int button, bool down, Vector2 screen);
  void PushMouseWheel(Vector2 delta);
  // phase: Began, Moved, Ended or Canceled.
  void PushTouch(int fingerId, ETouchPhase phase, Vector2 screen);
  void PushKey(EKeyCode key, bool down);
  void PushText(std::string_view utf8);
  // Injected input (tests, scripts): a press, move or release of the pointer a test or a script drives.
  // With a mouse it is the left button; on a touch-only screen it is the finger fingerId. PushFinger is
  // always the finger.
  enum class EPointerAction { Down, Move, Up };
  void PushPointer(EPointerAction action, Vector2 screen, int fingerId);
  void PushFinger(EPointerAction action, Vector2 screen, int fingerId);
  // Drops queued events and the current state (a window that lost focus; a test reset).
  void Reset();
  bool HasPendingEvents() const { return !_pending.empty(); }

  // --- The screen (Application::ScreenSize, kept by the platform) and the reference view. ---
  Vector2Int ScreenSize() const;
  // Reference-view pixel (top-left origin) to screen pixel (bottom-left origin), and back.
  Vector2 ReferenceToScreen(Vector2 reference) const;
  Vector2 ScreenToReference(Vector2 screen) const;

  // --- State of the current frame. ---
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 MousePosition() const { return _mousePosition; }
  Vector2 MouseScrollDelta() const { return _wheel; }
  // Whether the mouse has the pointer this frame (see the top of this file); otherwise game code reads
  // the touches.
  bool MousePresent() const { return _mouseActive && !_touchScreen && (_touches.empty() || MousePressing()); }
  // A touch-only screen, as a phone's: no mouse, and mouse events are dropped from now on.
  void SetTouchScreen(bool touchOnly);
  bool TouchScreen() const { return _touchScreen; }

  const std::vector<Touch>& Touches() const { return _touches; }
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  // The touch with this finger id, or null.
  const Touch* FindTouch(int fingerId) const;
  // Off: only the first finger down is tracked until it lifts.
  bool MultiTouchEnabled() const { return _multiTouch; }
  void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }

  bool GetKey(EKeyCode key) const;
  bool GetKeyDown(EKeyCode key) const;
  bool GetKeyUp(EKeyCode key) const;
  // Text typed this frame (UTF-8).
  const std::string& InputString() const { return _text; }

  // Text entry (the on-screen keyboard on a device): asked for by focused input fields. The platform
  // installs a hook that starts or stops its text input.
  void SetTextInputActive(bool active);
  bool TextInputActive() const { return _textInputActive; }
  void SetTextInputHook(std::function<void(bool)> hook) { _textInputHook = std::move(hook); }

  // Frame count of the last Input phase this system ran (0 before the first).
  int64_t LastFrame() const { return _frame; }

 private:
  enum class EKind : uint8_t { MouseMove, MouseButton, MouseWheel, Touch, Key, Text };
  struct RawEvent {
    EKind kind;
    Vector2 position{0, 0};
    int index = 0;  // button, finger id or key
    bool down = false;
    ETouchPhase phase = ETouchPhase::Began;
    std::string text;
  };

  void BeginFrame();
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const RawEvent& e);
  bool ApplyTouch(const RawEvent& e);
  // False (the event dropped, logged once) on a touch-only screen.
  bool AcceptsMouse();
  // A mouse button is held, or was released this frame.
  bool MousePressing() const;
  Touch* FindTouchMutable(int fingerId);

  std::deque<RawEvent> _pending;

  std::array<bool, MOUSE_BUTTON_COUNT> _mouseHeld{};
  std::array<bool, MOUSE_BUTTON_COUNT> _mouseDown{};
  std::array<bool, MOUSE_BUTTON_COUNT> _mouseUp{};
  Vector2 _mousePosition{0, 0};
  Vector2 _wheel{0, 0};
#if defined(__ANDROID__)
  bool _mouseActive = false;
#else
  bool _mouseActive = true;
#endif
  bool _touchScreen = false;
  bool _warnedDroppedMouse = false;

  std::vector<Touch> _touches;
  std::vector<int> _changedFingers;  // fingers that changed phase this frame
  std::vector<int> _ignoredFingers;  // fingers refused while multi-touch is off
  bool _multiTouch = true;

  std::array<bool, KEY_CODE_COUNT> _keyHeld{};
  std::array<bool, KEY_CODE_COUNT> _keyDown{};
  std::array<bool, KEY_CODE_COUNT> _keyUp{};
  std::string _text;

  bool _textInputActive = false;
  std::function<void(bool)> _textInputHook;
  int64_t _frame = 0;
};

}  // namespace tulvi::engine
