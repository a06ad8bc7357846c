#pragma once
// PopupBase: the base of every popup kind. A caller fills the parts a kind has (title, sub-title,
// picture, up to four buttons with texts and callbacks, the exit callback); asking a kind for a part it
// lacks logs a warning naming the popup and the part, and changes nothing.
//
// Popups are created by PopupManager::CreatePopup (through the builders of PopupExtension) and closed with
// PopupManager::DestroyPopup. A button callback never closes its popup by itself; the exit button does,
// when isAutoDestroy is set. Main thread.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::game::common {
class UIButton;
}

namespace tulvi::game::popup {

class PopupBase;

// A button or exit callback: receives the popup it belongs to. May be empty (then it is skipped).
using PopupCallback = std::function<void(PopupBase* popup)>;

// Where a new popup stands among the others.
struct PopupOptions {
  // The track it belongs to, -1 for none: opening it hides the foremost popup when that one is on the
  // same track.
  int track = -1;
  // Shown again, instead of closed, when a later popup of its track is closed.
  bool canRewind = false;
};

class PopupBase : public engine::Component {
 public:
  // The track the popup belongs to; -1: none. Set by CreatePopup.
  int trackNumber = -1;
  // Shown again, instead of closed, when a later popup of its track is closed. Set by CreatePopup.
  bool canRewind = false;
  // What the user typed, filled by kinds with an input field before their button callback runs.
  std::string inputText;
  // The exit button closes the popup through PopupManager::DestroyPopup.
  bool isAutoDestroy = true;
  // Kinds that lay themselves out do it again every frame.
  bool isUpdateRefresh = true;
  // The close button in the popup's corner.
  engine::Ref<common::UIButton> exitButton;
  // Raised by DestroyPopup just before the popup is removed.
  engine::Event<> onDestroyed;

  // Lays the popup out around its texts (kinds that lay themselves out).
  virtual void ResetPadding() {}
  virtual void SetTitleText(const std::string& text);
  virtual void SetSubTitleText(const std::string& text);
  virtual void SetSprite(engine::SpritePtr sprite);
  virtual void AddListenerButton1(PopupCallback callback);
  virtual void AddListenerButton2(PopupCallback callback);
  virtual void AddListenerButton3(PopupCallback callback);
  virtual void AddListenerButton4(PopupCallback callback);
  virtual void SetButton1Text(const std::string& text);
  virtual void SetButton2Text(const std::string& text);
  virtual void SetButton3Text(const std::string& text);
  virtual void SetButton4Text(const std::string& text);
  // Adds a listener to the exit button's completion (it runs before the closing listener).
  virtual void SetExitButton(PopupCallback callback);

  // Shows or hides the exit button object.
  void SetActiveExitButton(bool active);
  // Makes the exit button invisible and untouchable while its object stays active; the back key no longer
  // closes the popup either (nor reaches the screen behind it), so it must be answered with its main button.
  void HideExitButton();

 protected:
  // The start hook: with isAutoDestroy, the exit button's completion closes the popup. Kinds that
  // override it call it first.
  void Start() override;

  // Adds to button's completion a listener that calls callback with this popup (nothing without either).
  void AddCompletionListener(common::UIButton* button, PopupCallback callback);
};

}  // namespace tulvi::game::popup
