#pragma once
// Input: the static view of the running engine's input for game code (the state of the current frame).
// Without an engine or an input system every query reads "nothing pressed". Main thread only.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace tulvi::engine {

class Input {
 public:
  // Mouse buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, bottom-left origin; z is 0.
  static Vector3 MousePosition();
  static Vector2 MouseScrollDelta();
  static bool MousePresent();

  static int TouchCount();
  // Touch by index in 0..TouchCount()-1 (a default touch outside).
  static Touch GetTouch(int index);
  static std::vector<Touch> Touches();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetKey(EKeyCode key);
  static bool GetKeyDown(EKeyCode key);
  static bool GetKeyUp(EKeyCode key);
  // The back key: Escape on desktop, the Android back key on a device.
  static bool GetBackKeyDown() { return GetKeyDown(EKeyCode::Escape); }
  static bool GetBackKeyUp() { return GetKeyUp(EKeyCode::Escape); }
  // Text typed this frame (UTF-8).
  static std::string InputString();

};

}  // namespace tulvi::engine
