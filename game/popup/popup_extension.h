#pragma once
// PopupExtension: the typed builders through which the game opens popups. Each creates a popup of one
// kind through PopupManager::CreatePopup (its options passed on, no end callback), fills its parts
// in a fixed order and returns it; or returns null, doing nothing else, when the kind cannot be created.
// Button callbacks receive the popup and do not close it: call PopupManager::DestroyPopup for that. The
// exit button closes the popup by itself.
//
// Reached through PopupManager::Instance()->Extension(); the icons it puts into popups are loaded from the
// resource folder once, when it is created. Returned pointers are valid for this frame: keep a Ref<T>.
#include <functional>
#include <string>

#include "engine/render/sprite.h"
#include "game/popup/e_type.h"
#include "game/popup/popup_base.h"

namespace tulvi::game::popup {

class SimpleOneButton;
class Exception;
class Advertisement;
class Affiliate;
class ReviewStar;
class ReviewInput;
class Kidslock;
class Setting;
class Home;
class PrivacyPolicy;

class PopupExtension {
 public:
  static constexpr const char* WARNING_CIRCLE_PATH = "PopupResources/Icon/warning_circle";
  static constexpr const char* STAR_EMPTY_PATH = "PopupResources/Icon/star_empty";
  static constexpr const char* STAR_COLOR_PATH = "PopupResources/Icon/star_color";
  static constexpr const char* KIDSLOCK_BLUE_PATH = "PopupResources/Icon/kidslock_circle_blue";
  static constexpr const char* KIDSLOCK_GREEN_PATH = "PopupResources/Icon/kidslock_circle_green";
  static constexpr const char* KIDSLOCK_YELLOW_PATH = "PopupResources/Icon/kidslock_circle_yellow";
  static constexpr const char* NO_CONNECTION_PATH = "PopupResources/Icon/wifi";
  static constexpr const char* PRIVACY_POLICY_PATH = "PopupResources/Icon/setting_privacy";
  static constexpr const char* QUIT_CHARACTER_PATH = "PopupResources/Icon/quit_moxi";

  PopupExtension();

  // Exception with the no-connection icon.
  Exception* CreateInternetExceptionOrNull(const std::string& titleTextContents,
                                           const std::string& buttonTextContents,
                                           PopupCallback buttonCallback, PopupOptions options = {});
  // Exception with the warning icon: a failed server request.
  Exception* CreateRPCExceptionOrNull(const std::string& titleTextContents,
                                      const std::string& buttonTextContents, PopupCallback buttonCallback,
                                      PopupOptions options = {});
  // Exception with the warning icon: a service that failed (maintenance, missing content).
  Exception* CreateServiceExceptionOrNull(const std::string& titleTextContents,
                                          const std::string& buttonTextContents, PopupCallback buttonCallback,
                                          PopupOptions options = {});
  SimpleOneButton* CreateNotificationOrNull(const std::string& titleTextContents,
                                            const std::string& buttonTextContents,
                                            PopupCallback buttonCallback, PopupOptions options = {});
  SimpleOneButton* CreateAppExitOrNull(const std::string& titleTextContents,
                                       const std::string& buttonTextContents, PopupCallback buttonCallback,
                                       PopupOptions options = {});
  Advertisement* CreateAdvertisementOrNull(engine::SpritePtr advertisementSprite,
                                           const std::string& popupTitle,
                                           const std::string& buttonTextContents,
                                           PopupCallback buttonCallback, PopupOptions options = {});
  Affiliate* CreateAffiliateOrNull(engine::SpritePtr affiliateSprite, const std::string& buttonTextContents,
                                   PopupCallback buttonCallback, PopupOptions options = {});
  // Always null: the kind has no template.
  ReviewStar* CreateReviewStarOrNull(const std::string& titleTextContents,
                                     std::function<void(int)> starCallback, PopupOptions options = {});
  // Always null: the kind has no template.
  ReviewInput* CreateReviewInputOrNull(const std::string& titleTextContents,
                                       const std::string& buttonTextContents,
                                       const std::string& placeholderTextContents,
                                       PopupCallback buttonCallback, PopupOptions options = {});
  // The parental gate: titleTextContents is the question format ({0}, {1}, {2} receive the colour names in
  // the order asked for).
  Kidslock* CreateKidslockOrNull(const std::string& titleTextContents, const std::string& yellow,
                                 const std::string& green, const std::string& blue,
                                 PopupCallback successCallback, PopupOptions options = {});
  // The settings panel. The privacy and GDPR callbacks run only once a grown-up has passed the parental
  // gate.
  Setting* CreateSettingOrNull(const std::string& privacyTextContents,
                               const std::string& vibratorTextContents, const std::string& gdprSettingText,
                               PopupCallback privacyButtonCallback, PopupCallback vibratorButtonCallback,
                               PopupCallback gdprSettingButtonCallback, PopupOptions options = {});
  Home* CreateHomeOrNull(const std::string& titleTextContents, const std::string& subTextContents,
                         const std::string& buttonTextContents, PopupCallback buttonCallback,
                         PopupOptions options = {});
  // Texts may carry rich text with links (<link="https://...">terms</link>).
  PrivacyPolicy* CreatePrivacyPolicyOrNull(const std::string& titleTextContents,
                                           const std::string& subTextContents,
                                           const std::string& buttonTextContents,
                                           PopupCallback buttonCallback, PopupOptions options = {});

 private:
  // Creates a popup of type as T, or null.
  template <class T>
  T* Create(EType type, PopupOptions options);
  Exception* CreateException(const engine::SpritePtr& icon, const std::string& title,
                             const std::string& button, PopupCallback callback, PopupOptions options);
  SimpleOneButton* CreateSimple(const std::string& title, const std::string& button, PopupCallback callback,
                                PopupOptions options);

  engine::SpritePtr _warningCircle;
  engine::SpritePtr _starEmpty;
  engine::SpritePtr _starColor;
  engine::SpritePtr _kidslockBlue;
  engine::SpritePtr _kidslockGreen;
  engine::SpritePtr _kidslockYellow;
  engine::SpritePtr _noConnection;
  engine::SpritePtr _privacyPolicy;
  engine::SpritePtr _quitCharacter;
};

}  // namespace tulvi::game::popup
