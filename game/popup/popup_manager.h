#pragma once
// PopupManager: the one popup layer of the game (a persistent single instance, so popups survive scene
// changes). It creates popups of a kind from their templates, keeps them on a stack (the top is the
// foremost), plays the opening animation, hides and shows again the popups that share a track, and
// destroys them. Callers open popups through Extension()'s builders and close them with DestroyPopup.
//
//   auto* popup = PopupManager::Instance()->Extension().CreateNotificationOrNull(
//       "Hello", "OK", [](PopupBase*) { PopupManager::Instance()->DestroyPopup(); });
//
// The layer is drawn through the scene's main camera (taken again after a scene change) on the "Popup"
// sorting layer. Main thread.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/common/persistent_singleton.h"
#include "game/popup/e_type.h"
#include "game/popup/popup_base.h"

namespace tulvi::engine {
class GameObject;
class Transform;
}  // namespace tulvi::engine

namespace tulvi::game::popup {

class PopupBase;
class PopupExtension;
class Toast;

class PopupManager : public common::PersistentSingleton<PopupManager> {
 public:
  static constexpr const char* POPUP_CANVAS_PATH = "PopupResources/Prefabs/PopupCanvas";
  static constexpr const char* TOAST_PATH = "PopupResources/Prefabs/Toast";
  static constexpr float OPEN_DURATION = 0.25f;

  // The template path of a kind; empty for kinds without a template (and for None and Length).
  static std::string_view TemplatePath(EType type);

  PopupManager();
  ~PopupManager() override;

  // The builders, created on first use and kept.
  PopupExtension& Extension();
  // Popups on the stack, hidden ones included.
  int ActiveCount() const;
  // The foremost popup, or null.
  PopupBase* Top() const;

  // A new popup of type in front of the others, or null (with a warning) for a kind without a template.
  // endCallback (may be empty) runs with the popup once it is placed, before its opening animation.
  PopupBase* CreatePopup(EType type, std::function<void(PopupBase*)> endCallback = {},
                         PopupOptions options = {});
  // Closes the foremost popup, and the popups of its track behind it up to the first that can rewind
  // (which is shown again). Safe inside a button callback of the popup itself.
  void DestroyPopup();
  // Hides every shown popup behind front on the stack (they stay on it) and returns them, to be shown
  // again by the caller.
  std::vector<engine::Ref<PopupBase>> HidePopupsBehind(const PopupBase* front);
  // A new toast at the bottom of the screen; toasts are not on the stack. Null when the template is
  // missing.
  Toast* CreateToast();

  // Creates the layer when there is none and binds it to the scene's main camera when it has no camera.
  void CreatePanel();
  // Draws the layer through the current main camera.
  void SetCanvasCamera(engine::GameObject* layer);

  // The layer and its parts (null before the first popup or toast).
  engine::GameObject* PopupCanvas() const { return _popupCanvas.Get(); }
  engine::GameObject* DimBackground() const { return _dimBackground.Get(); }
  engine::Transform* PopupRoot() const { return _popupRoot.Get(); }
  engine::Transform* ToastRoot() const { return _toastRoot.Get(); }

 protected:
  void AwakeInstance() override;

 private:
  // Drops popups destroyed by someone else than DestroyPopup.
  void PruneStack();
  void HideDimIfEmpty();

  engine::Ref<engine::GameObject> _popupCanvas;
  engine::Ref<engine::GameObject> _dimBackground;
  engine::Ref<engine::Transform> _popupRoot;
  engine::Ref<engine::Transform> _toastRoot;
  std::vector<engine::Ref<PopupBase>> _popupStack;
  std::unique_ptr<PopupExtension> _extension;
};

}  // namespace tulvi::game::popup
