/*
 * Builds a popup of a given kind in one call. A public builder gets the popup from Create,
 * directly or through CreateException or CreateSimple, returns null if there is none, and
 * otherwise fills in texts, pictures and callbacks. Create goes through PopupManager, so the popup
 * already exists there while it is being filled. Pictures come either from the caller or from the
 * sprites that the constructor loads and the builders share.
 */
#include "game/popup/popup_extension.h"

#include "engine/io/resources.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_manager.h"
#include "game/popup/privacy_policy.h"
#include "game/popup/review_input.h"
#include "game/popup/review_star.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"

namespace tulvi::game::popup {

using engine::Resources;
using engine::Sprite;

// The sprites are loaded once, with this object. Builders pass copies of the pointers to the
// popups, so the fields stay filled for the next one.
PopupExtension::PopupExtension()
    : _warningCircle(Resources::Load<Sprite>(WARNING_CIRCLE_PATH)),
      _starEmpty(Resources::Load<Sprite>(STAR_EMPTY_PATH)),
      _starColor(Resources::Load<Sprite>(STAR_COLOR_PATH)),
      _kidslockBlue(Resources::Load<Sprite>(KIDSLOCK_BLUE_PATH)),
      _kidslockGreen(Resources::Load<Sprite>(KIDSLOCK_GREEN_PATH)),
      _kidslockYellow(Resources::Load<Sprite>(KIDSLOCK_YELLOW_PATH)),
      _noConnection(Resources::Load<Sprite>(NO_CONNECTION_PATH)),
      _privacyPolicy(Resources::Load<Sprite>(PRIVACY_POLICY_PATH)),
      _quitCharacter(Resources::Load<Sprite>(QUIT_CHARACTER_PATH)) {}

// T has to be the class that CreatePopup makes for type, as Home is for EType::Home. The result is
// null without a manager, without a popup or when the cast fails. Only the failed cast is logged
// here, with the popup's name.
template <class T>
T* PopupExtension::Create(EType type, int track, bool canRewind) {
  PopupManager* manager = PopupManager::Instance();
  PopupBase* popup = manager ? manager->CreatePopup(type, {}, track, canRewind) : nullptr;
  if (!popup) return nullptr;
  auto* kind = dynamic_cast<T*>(popup);
  if (!kind) engine::Log::Error("PopupExtension: {} is not the kind asked for", popup->Name());
  return kind;
}

// The common part of the internet, RPC and service builders. The icon is one of the stored
// sprites, so it is passed by reference and not moved from; the callback is used once and can be
// moved.
Exception* PopupExtension::CreateException(const engine::SpritePtr& icon, const std::string& title,
                                           const std::string& button, PopupCallback callback, int track,
                                           bool canRewind) {
  auto* popup = Create<Exception>(EType::Exception, track, canRewind);
  if (!popup) return nullptr;
  popup->SetSprite(icon);
  popup->SetTitleText(title);
  popup->SetButton1Text(button);
  popup->AddListenerButton1(std::move(callback));
  return popup;
}

// The common part of the notification and app exit builders. It differs from CreateException in
// the popup kind and in setting no picture.
SimpleOneButton* PopupExtension::CreateSimple(const std::string& title, const std::string& button,
                                              PopupCallback callback, int track, bool canRewind) {
  auto* popup = Create<SimpleOneButton>(EType::SimpleOneButton, track, canRewind);
  if (!popup) return nullptr;
  popup->SetTitleText(title);
  popup->SetButton1Text(button);
  popup->AddListenerButton1(std::move(callback));
  return popup;
}

// The no-connection icon is what sets this popup apart from the other two exceptions.
Exception* PopupExtension::CreateInternetExceptionOrNull(const std::string& titleTextContents,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, int track,
                                                         bool canRewind) {
  return CreateException(_noConnection, titleTextContents, buttonTextContents, std::move(buttonCallback),
                         track, canRewind);
}

// Uses the warning circle. As in the other builders, a null result is handed straight to the
// caller, who has to check it before use.
Exception* PopupExtension::CreateRPCExceptionOrNull(const std::string& titleTextContents,
                                                    const std::string& buttonTextContents,
                                                    PopupCallback buttonCallback, int track, bool canRewind) {
  return CreateException(_warningCircle, titleTextContents, buttonTextContents, std::move(buttonCallback),
                         track, canRewind);
}

// Gives the same popup as CreateRPCExceptionOrNull, icon included, so only the caller's texts and
// callback can tell the two apart.
Exception* PopupExtension::CreateServiceExceptionOrNull(const std::string& titleTextContents,
                                                        const std::string& buttonTextContents,
                                                        PopupCallback buttonCallback, int track,
                                                        bool canRewind) {
  return CreateException(_warningCircle, titleTextContents, buttonTextContents, std::move(buttonCallback),
                         track, canRewind);
}

// Adds nothing to CreateSimple; a change made there for notifications also reaches the app exit
// popup.
SimpleOneButton* PopupExtension::CreateNotificationOrNull(const std::string& titleTextContents,
                                                          const std::string& buttonTextContents,
                                                          PopupCallback buttonCallback, int track,
                                                          bool canRewind) {
  return CreateSimple(titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

// Nothing here leaves the app: whatever the button is to do has to be in buttonCallback.
SimpleOneButton* PopupExtension::CreateAppExitOrNull(const std::string& titleTextContents,
                                                     const std::string& buttonTextContents,
                                                     PopupCallback buttonCallback, int track,
                                                     bool canRewind) {
  return CreateSimple(titleTextContents, buttonTextContents, std::move(buttonCallback), track, canRewind);
}

// The title goes through SetPopUpTitle, which PopupBase does not have, so the concrete type
// returned by Create is needed. The caller's sprite arrives by value and is moved on.
Advertisement* PopupExtension::CreateAdvertisementOrNull(engine::SpritePtr advertisementSprite,
                                                         const std::string& popupTitle,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, int track,
                                                         bool canRewind) {
  auto* popup = Create<Advertisement>(EType::Advertisement, track, canRewind);
  if (!popup) return nullptr;
  popup->SetPopUpTitle(popupTitle);
  popup->SetSprite(std::move(advertisementSprite));
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// Unlike CreateAdvertisementOrNull, this takes no title: the picture, the button text and the
// callback are all it fills.
Affiliate* PopupExtension::CreateAffiliateOrNull(engine::SpritePtr affiliateSprite,
                                                 const std::string& buttonTextContents,
                                                 PopupCallback buttonCallback, int track, bool canRewind) {
  auto* popup = Create<Affiliate>(EType::Affiliate, track, canRewind);
  if (!popup) return nullptr;
  popup->SetSprite(std::move(affiliateSprite));
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// starCallback receives an int and not the popup, so a caller that wants to close or change this
// popup from it needs another way to reach it, such as the returned pointer.
ReviewStar* PopupExtension::CreateReviewStarOrNull(const std::string& titleTextContents,
                                                   std::function<void(int)> starCallback, int track,
                                                   bool canRewind) {
  auto* popup = Create<ReviewStar>(EType::ReviewStar, track, canRewind);
  if (!popup) return nullptr;
  popup->SetTitleText(titleTextContents);
  popup->SetColorStarSprite(_starColor);
  popup->SetEmptyStarSpirte(_starEmpty);
  popup->AddListenerStar(std::move(starCallback));
  return popup;
}

// buttonCallback gets the popup and can read what was typed from its inputText. The placeholder is
// set separately and is not passed as input.
ReviewInput* PopupExtension::CreateReviewInputOrNull(const std::string& titleTextContents,
                                                     const std::string& buttonTextContents,
                                                     const std::string& placeholderTextContents,
                                                     PopupCallback buttonCallback, int track,
                                                     bool canRewind) {
  auto* popup = Create<ReviewInput>(EType::ReviewInput, track, canRewind);
  if (!popup) return nullptr;
  popup->SetTitleText(titleTextContents);
  popup->SetButton1Text(buttonTextContents);
  popup->SetPlaceholderText(placeholderTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// Names and sprites must keep one order: yellow, green and blue belong to circles 1, 2 and 3,
// which Kidslock judges as indices 0, 1 and 2. If two sprites were exchanged here, the title would
// name one colour and the gate would expect a touch on another.
Kidslock* PopupExtension::CreateKidslockOrNull(const std::string& titleTextContents,
                                               const std::string& yellow, const std::string& green,
                                               const std::string& blue, PopupCallback successCallback,
                                               int track, bool canRewind) {
  auto* popup = Create<Kidslock>(EType::Kidslock, track, canRewind);
  if (!popup) return nullptr;
  // This also draws the first order. Without it _correctList would be empty and the very first
  // touch would count as a wrong order.
  popup->SetQuestion(titleTextContents, yellow, green, blue);
  popup->SetCircle1Sprite(_kidslockYellow);
  popup->SetCircle2Sprite(_kidslockGreen);
  popup->SetCircle3Sprite(_kidslockBlue);
  popup->AddListenerSuccess(std::move(successCallback));
  return popup;
}

// The parameters run privacy, vibrator, GDPR, but the buttons run vibrator 2, privacy 3, GDPR 4. A
// text and its callback have to go to the same button number. Button 1 is not filled here.
Setting* PopupExtension::CreateSettingOrNull(const std::string& privacyTextContents,
                                             const std::string& vibratorTextContents,
                                             const std::string& gdprSettingText,
                                             PopupCallback privacyButtonCallback,
                                             PopupCallback vibratorButtonCallback,
                                             PopupCallback gdprSettingButtonCallback, int track,
                                             bool canRewind) {
  auto* popup = Create<Setting>(EType::Setting, track, canRewind);
  if (!popup) return nullptr;
  popup->SetButton2Text(vibratorTextContents);
  popup->SetButton3Text(privacyTextContents);
  popup->SetButton4Text(gdprSettingText);
  popup->AddListenerButton2(std::move(vibratorButtonCallback));
  popup->AddListenerButton3(std::move(privacyButtonCallback));
  popup->AddListenerButton4(std::move(gdprSettingButtonCallback));
  popup->SetPrivacySprite(_privacyPolicy);
  // Fixed at false, as no parameter brings in a current setting; a caller that needs the other
  // picture changes it on the returned popup.
  popup->ChangeVibratorSprite(false);
  return popup;
}

// The picture is the stored _quitCharacter, so the caller supplies only the texts and the
// callback.
Home* PopupExtension::CreateHomeOrNull(const std::string& titleTextContents,
                                       const std::string& subTextContents,
                                       const std::string& buttonTextContents, PopupCallback buttonCallback,
                                       int track, bool canRewind) {
  auto* popup = Create<Home>(EType::Home, track, canRewind);
  if (!popup) return nullptr;
  popup->SetSprite(_quitCharacter);
  popup->SetTitleText(titleTextContents);
  popup->SetSubTitleText(subTextContents);
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// Fills the same parts as CreateHomeOrNull except the picture. The stored _privacyPolicy sprite
// goes to the Setting popup and not to this one.
PrivacyPolicy* PopupExtension::CreatePrivacyPolicyOrNull(const std::string& titleTextContents,
                                                         const std::string& subTextContents,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, int track,
                                                         bool canRewind) {
  auto* popup = Create<PrivacyPolicy>(EType::PrivacyPolicy, track, canRewind);
  if (!popup) return nullptr;
  popup->SetTitleText(titleTextContents);
  popup->SetSubTitleText(subTextContents);
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

}  // namespace tulvi::game::popup
