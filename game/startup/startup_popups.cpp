/*
 * Builds the start-up popups on the popup manager's extension, each from a text source, a button
 * action and a hidden exit button. The text source depends on how far start-up has come: default
 * texts work before the bundle is open, bundle texts only after its table is loaded. Failure
 * popups share one quitting action, while the consent popup passes control back to its caller.
 */
#include "game/startup/startup_popups.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "game/localize/bundle_request_error.h"
#include "game/localize/localize_resource_manager.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/popup/exception.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_manager.h"
#include "game/popup/privacy_policy.h"
#include "game/popup/question_format.h"
#include "game/popup/simple_one_button.h"
#include "game/server/init_response.h"
#include "game/startup/application_exit.h"

namespace tulvi::game::startup {

using localize::LocalizeResourceManager;
using popup::PopupBase;
using popup::PopupManager;

namespace {

// The confirm button's own word when the bundle's texts are missing.
constexpr const char* CONFIRM_KEY = "confirm";

// For popups that must work without the content bundle.
std::string DefaultText(const char* key) {
  return LocalizeResourceManager::Instance()->GetDefaultStringByKey(key);
}

// Needs the text table that SplashManager loads once the bundle has opened.
std::string BundleText(const char* key) {
  return LocalizeResourceManager::Instance()->GetStringByKey(key);
}

void QuitButton(PopupBase*) {
  ApplicationExit::Quit();
}

// Passes null through, so a popup that could not be created reaches the caller as null. The
// template keeps the concrete type for the return value.
template <class T>
T* WithoutExit(T* popup) {
  if (popup) popup->HideExitButton();
  return popup;
}

popup::PopupExtension& Builders() {
  return PopupManager::Instance()->Extension();
}

}  // namespace

popup::Exception* StartupPopups::ShowInternetError() {
  return WithoutExit(Builders().CreateInternetExceptionOrNull(DefaultText("internet_error"),
                                                              DefaultText(CONFIRM_KEY), QuitButton));
}

popup::Exception* StartupPopups::ShowStartUpRequestFailed() {
  return WithoutExit(Builders().CreateRPCExceptionOrNull(DefaultText("unknown_error"),
                                                         DefaultText(CONFIRM_KEY), QuitButton));
}

popup::Exception* StartupPopups::ShowBundleFailed(const localize::BundleRequestError& error) {
  // The caption is the key itself, not a lookup, as no bundle texts can be relied on after this
  // failure.
  return WithoutExit(
      Builders().CreateRPCExceptionOrNull(error.GetErrorStringOrEmpty(), CONFIRM_KEY, QuitButton));
}

popup::Exception* StartupPopups::ShowMaintenance() {
  return WithoutExit(Builders().CreateServiceExceptionOrNull(BundleText("maintenance"),
                                                             BundleText(CONFIRM_KEY), QuitButton));
}

popup::SimpleOneButton* StartupPopups::ShowUpdate() {
  return WithoutExit(Builders().CreateNotificationOrNull(
      BundleText("update_latest"), BundleText(CONFIRM_KEY), [](PopupBase*) {
        // The store page is requested before quitting, since the application must still be running
        // to ask for it. Without a bridge the button just quits.
        if (auto* bridge = native::NativeManager::NativeBridge())
          bridge->MoreApp(engine::Application::Identifier());
        ApplicationExit::Quit();
      }));
}

popup::PrivacyPolicy* StartupPopups::ShowConsent(const server::InitResponse& record,
                                                 std::function<void()> onAgree) {
  // Both addresses are encoded before they are put into the text, because the terms carry them
  // inside link markup.
  const std::string terms = popup::QuestionFormat::Format(
      DefaultText("terms"), {LinkSafe(record.service_url), LinkSafe(record.privacy_url)});
  // A second completion (a double tap before the popup is gone) must not agree twice.
  auto pending = std::make_shared<std::function<void()>>(std::move(onAgree));
  return WithoutExit(Builders().CreatePrivacyPolicyOrNull(DefaultText("notice"), terms,
                                                          DefaultText(CONFIRM_KEY), [pending](PopupBase*) {
                                                            if (!*pending) return;
                                                            // Moved to a local and cleared before anything else
                                                            // runs, so a repeat arriving while the popup closes
                                                            // or agree runs stops at the test above.
                                                            std::function<void()> agree = std::move(*pending);
                                                            *pending = nullptr;
                                                            // Closed first, so that the popup is already
                                                            // dismissed when agree starts loading a scene.
                                                            PopupManager::Instance()->DestroyPopup();
                                                            agree();
                                                          }));
}

// Turns a"b<c> into a%22b%3Cc%3E. Other characters, the percent sign included, pass unchanged, so
// an address that already holds %20 is not encoded twice.
std::string StartupPopups::LinkSafe(std::string_view address) {
  std::string safe;
  // Only a lower bound: each encoded character takes three places, and the string grows when
  // needed.
  safe.reserve(address.size());
  for (char c : address) {
    switch (c) {
      case '"':
        safe += "%22";
        break;
      case '<':
        safe += "%3C";
        break;
      case '>':
        safe += "%3E";
        break;
      default:
        safe += c;
    }
  }
  return safe;
}

}  // namespace tulvi::game::startup
