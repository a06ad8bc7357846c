/*
 * Builds the gate from localized texts and ties its outcome to the caller's callbacks. Open does
 * the work; Guard and OpenWebView only wrap an action and hand it to Open.
 */
#include "game/popup/parent_gate.h"

#include "game/localize/localize_resource_manager.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_manager.h"

namespace tulvi::game::popup {

// When the manager, the texts or the popup is missing, the result is null and neither onSuccess
// nor onClose runs, so a caller that waits for one of them must check the result.
Kidslock* ParentGate::Open(std::function<void()> onSuccess, ParentGateOptions options) {
  PopupManager* manager = PopupManager::Instance();
  if (!manager) return nullptr;
  localize::LocalizeResourceManager* texts = localize::LocalizeResourceManager::Instance();
  if (!texts) return nullptr;
  const std::string question = texts->GetStringByKey(QUESTION_KEY);
  const std::string yellow = texts->GetStringByKey(YELLOW_KEY);
  const std::string green = texts->GetStringByKey(GREEN_KEY);
  const std::string blue = texts->GetStringByKey(BLUE_KEY);
  Kidslock* gate = manager->Extension().CreateKidslockOrNull(question, yellow, green, blue,
                                                             [onSuccess = std::move(onSuccess)](PopupBase*) {
                                                               PopupManager::Instance()->DestroyPopup();
                                                               if (onSuccess) onSuccess();
                                                             },
                                                             {.track = options.track});
  // Listening to the popup's removal, not to a button, lets one listener cover every way the gate
  // can close.
  if (gate && options.onClose) gate->onDestroyed.AddListener(std::move(options.onClose));
  return gate;
}

PopupCallback ParentGate::Guard(std::function<void()> action) {
  // The button may be pressed more than once, so action is copied into each Open and stays in the
  // callback for the next press. The gate opens with default options: no track and no onClose.
  return [action = std::move(action)](PopupBase*) { Open(action); };
}

Kidslock* ParentGate::OpenWebView(std::string url) {
  return Open([url = std::move(url)] {
    // The bridge is looked up once the gate is passed, not when it opens; without one nothing
    // happens. The closure owns url, so the caller's string need not outlive the call.
    if (native::INativeMessageBridge* bridge = native::NativeManager::NativeBridge()) bridge->OpenWebView(url);
  });
}

}  // namespace tulvi::game::popup
