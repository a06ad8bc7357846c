#pragma once
// PopupWait: one popup awaited inside a timed sequence, until it is closed.
//
//   PopupWait notice(popups.CreateNotificationOrNull(title, ok, onOk));
//   co_await notice.CUntilClosed();
//
// Closed means gone: closed through PopupManager::DestroyPopup, or destroyed with its layer. A popup
// hidden behind a later one of its track is still open; a popup that could not be opened (null) counts as
// closed at once. The sequence goes on at the end of the frame the popup closed in (after that frame is
// drawn), so what follows the close happens in the same frame, as it would in a close callback.
//
// The wait keeps only a weak reference and registers nothing on the popup: a sequence stopped while it
// waits (its owner destroyed) leaves nothing behind that could call into it. Create the popup in a
// statement of its own, so that no temporary of its call spans the wait.
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class PopupWait {
 public:
  explicit PopupWait(PopupBase* popup) : _popup(popup) {}
  PopupWait(const PopupWait&) = delete;
  PopupWait& operator=(const PopupWait&) = delete;

  bool Closed() const { return !_popup; }
  // The popup while it is open, else null.
  PopupBase* Popup() const { return _popup.Get(); }
  // The step that waits for the close; the wait must outlive it (await it in the frame that holds it).
  engine::Task CUntilClosed() const;

 private:
  engine::Ref<PopupBase> _popup;
};

}  // namespace tulvi::game::popup
