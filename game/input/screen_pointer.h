#pragma once
// ScreenPointer: the one pointer of a screen that reads presses itself instead of through UserInput
// targets: the mouse's left button while the mouse has the pointer, else the first finger that lands while
// no finger is followed (a second finger is ignored until the first lifts). Every query first brings the
// state up to the current frame, so the components that share one ScreenPointer see the same press in a
// frame whatever their update order. Ask it every frame: what happens in a frame nobody asks in is seen
// late (a lift) or not at all (a press). Main thread.
#include <cstdint>

#include "engine/core/math.h"

namespace tulvi::game::input {

class ScreenPointer {
 public:
  // Went down this frame (also over the UI: see OverUI).
  bool Down();
  // Down now, from the frame it went down to the frame before it went up.
  bool Held();
  // Went up (or was cancelled) this frame.
  bool Up();
  // The press that went down this frame began over a UI element (a button), which handles it itself.
  bool OverUI();
  // Screen pixels, bottom-left origin: where the pointer is, or was last.
  engine::Vector2 Position();
  // The same in the 1280 x 720 reference view, top-left origin, letterboxed as the camera is.
  engine::Vector2 ReferencePosition();

 private:
  void Refresh();

  int64_t _frame = -1;
  int32_t _fingerId = -1;
  bool _down = false;
  bool _held = false;
  bool _up = false;
  bool _overUI = false;
  engine::Vector2 _position{0, 0};
};

}  // namespace tulvi::game::input
