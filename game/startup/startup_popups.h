#pragma once
// StartupPopups: the popups that end the start-up road, and the consent notice. Each failure popup has
// its exit button hidden, so its one button is the only way on; that button quits the application (the
// update notice opens this app's store page first). Texts shown before the content bundle is open come
// from the default texts; maintenance and update from the bundle's text table.
//
// Each returns the popup it opened, or null when the popup layer could not create one. Main thread.
#include <functional>
#include <string>
#include <string_view>

namespace tulvi::game::localize {
class BundleRequestError;
}
namespace tulvi::game::popup {
class Exception;
class PrivacyPolicy;
class SimpleOneButton;
}  // namespace tulvi::game::popup
namespace tulvi::game::server {
struct InitResponse;
}

namespace tulvi::game::startup {

class StartupPopups {
 public:
  StartupPopups() = delete;

  // No connection: "internet_error" / "confirm" (default texts).
  static popup::Exception* ShowInternetError();
  // The start-up request failed: "unknown_error" / "confirm" (default texts).
  static popup::Exception* ShowStartUpRequestFailed();
  // The content bundle did not open: the error's text as title, the word "confirm" as caption.
  static popup::Exception* ShowBundleFailed(const localize::BundleRequestError& error);
  // The service is under maintenance: "maintenance" / "confirm" (bundle texts).
  static popup::Exception* ShowMaintenance();
  // The installed version is too old: "update_latest" / "confirm" (bundle texts); the button opens this
  // application's store page, then quits.
  static popup::SimpleOneButton* ShowUpdate();
  // The consent notice: "notice" as title, "terms" with the record's service_url as {0} and privacy_url as
  // {1}, "confirm" (default texts). onAgree runs once, when its button is first completed; the popup is
  // closed before it runs.
  static popup::PrivacyPolicy* ShowConsent(const server::InitResponse& record, std::function<void()> onAgree);

  // An address made safe to stand inside a rich-text link: the characters that would end the link's
  // markup (quote, angle brackets) are percent-encoded.
  static std::string LinkSafe(std::string_view address);
};

}  // namespace tulvi::game::startup
