/*
 * Polls the popup's weak reference at the end of each frame.
 */
#include "game/popup/popup_wait.h"

namespace tulvi::game::popup {

engine::Task PopupWait::CUntilClosed() const {
  while (!Closed()) co_await engine::WaitForEndOfFrame();
}

}  // namespace tulvi::game::popup
