/*
 * Turns plain texts, sprites and callbacks into a filled popup of a given kind. Each public
 * builder goes through Create, directly or by way of CreateException or CreateSimple; Create asks
 * PopupManager for the popup and casts it to its own type. The builder then fills in the parts and
 * returns the popup, or null when none was made. The sprites loaded by the constructor are shared
 * by the popups built later, while advertisement and affiliate pictures come from the caller.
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

// The fixed pictures are loaded once, up front, so opening a popup later needs no load here and
// popups of one kind share the same sprites.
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

// The type value and T must name the same kind, and the compiler cannot check that:
// Create<Home>(EType::Exception, options) compiles but yields null at run time. The template is
// defined in this source file, so it is meant to be instantiated from here.
template <class T>
T* PopupExtension::Create(EType type, PopupOptions options) {
  PopupManager* manager = PopupManager::Instance();
  // A missing manager and a popup that could not be created both end as null, so builders need a
  // single check.
  PopupBase* popup = manager ? manager->CreatePopup(type, {}, options) : nullptr;
  if (!popup) return nullptr;
  // CreatePopup returns the base type; the dynamic cast tests what the popup really is, and a
  // mismatch is logged with the popup's name.
  auto* kind = dynamic_cast<T*>(popup);
  if (!kind) engine::Log::Error("PopupExtension: {} is not the kind asked for", popup->Name());
  return kind;
}

// The common body of the three exception builders, which differ only in the icon they pass. The
// icon comes by const reference because it is a member that later popups need again, whereas the
// callback belongs to this popup alone and is moved.
Exception* PopupExtension::CreateException(const engine::SpritePtr& icon, const std::string& title,
                                           const std::string& button, PopupCallback callback,
                                           PopupOptions options) {
  auto* popup = Create<Exception>(EType::Exception, options);
  // On null the callback is dropped without being called, here and in the other builders, so a
  // caller whose flow continues in the callback has to handle a null result.
  if (!popup) return nullptr;
  popup->SetSprite(icon);
  popup->SetTitleText(title);
  popup->SetButton1Text(button);
  popup->AddListenerButton1(std::move(callback));
  return popup;
}

// The common body of the notification and app exit popups, a title and one button without a
// picture. A change here shows in both.
SimpleOneButton* PopupExtension::CreateSimple(const std::string& title, const std::string& button,
                                              PopupCallback callback, PopupOptions options) {
  auto* popup = Create<SimpleOneButton>(EType::SimpleOneButton, options);
  if (!popup) return nullptr;
  popup->SetTitleText(title);
  popup->SetButton1Text(button);
  popup->AddListenerButton1(std::move(callback));
  return popup;
}

Exception* PopupExtension::CreateInternetExceptionOrNull(const std::string& titleTextContents,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, PopupOptions options) {
  // The icon is all that sets this popup apart from the RPC and service ones.
  return CreateException(_noConnection, titleTextContents, buttonTextContents, std::move(buttonCallback),
                         options);
}

Exception* PopupExtension::CreateRPCExceptionOrNull(const std::string& titleTextContents,
                                                    const std::string& buttonTextContents,
                                                    PopupCallback buttonCallback, PopupOptions options) {
  // Same icon and same steps as CreateServiceExceptionOrNull, so to give the two different looks,
  // change the sprite passed in one of them.
  return CreateException(_warningCircle, titleTextContents, buttonTextContents, std::move(buttonCallback),
                         options);
}

Exception* PopupExtension::CreateServiceExceptionOrNull(const std::string& titleTextContents,
                                                        const std::string& buttonTextContents,
                                                        PopupCallback buttonCallback, PopupOptions options) {
  return CreateException(_warningCircle, titleTextContents, buttonTextContents, std::move(buttonCallback),
                         options);
}

SimpleOneButton* PopupExtension::CreateNotificationOrNull(const std::string& titleTextContents,
                                                          const std::string& buttonTextContents,
                                                          PopupCallback buttonCallback,
                                                          PopupOptions options) {
  return CreateSimple(titleTextContents, buttonTextContents, std::move(buttonCallback), options);
}

SimpleOneButton* PopupExtension::CreateAppExitOrNull(const std::string& titleTextContents,
                                                     const std::string& buttonTextContents,
                                                     PopupCallback buttonCallback, PopupOptions options) {
  // Nothing here quits the app; whatever should happen on the button has to be in buttonCallback.
  return CreateSimple(titleTextContents, buttonTextContents, std::move(buttonCallback), options);
}

Advertisement* PopupExtension::CreateAdvertisementOrNull(engine::SpritePtr advertisementSprite,
                                                         const std::string& popupTitle,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, PopupOptions options) {
  auto* popup = Create<Advertisement>(EType::Advertisement, options);
  if (!popup) return nullptr;
  // The title goes through the kind's own SetPopUpTitle, not the SetTitleText that the other
  // builders use.
  popup->SetPopUpTitle(popupTitle);
  popup->SetSprite(std::move(advertisementSprite));
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// Fills the same parts as the advertisement builder except the title, which this one does not
// take.
Affiliate* PopupExtension::CreateAffiliateOrNull(engine::SpritePtr affiliateSprite,
                                                 const std::string& buttonTextContents,
                                                 PopupCallback buttonCallback, PopupOptions options) {
  auto* popup = Create<Affiliate>(EType::Affiliate, options);
  if (!popup) return nullptr;
  popup->SetSprite(std::move(affiliateSprite));
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// Unlike a PopupCallback, starCallback receives an int and not the popup, so a caller that needs
// the popup must keep the returned pointer.
ReviewStar* PopupExtension::CreateReviewStarOrNull(const std::string& titleTextContents,
                                                   std::function<void(int)> starCallback,
                                                   PopupOptions options) {
  auto* popup = Create<ReviewStar>(EType::ReviewStar, options);
  if (!popup) return nullptr;
  popup->SetTitleText(titleTextContents);
  // Both star pictures are handed over before the popup is returned, so the caller has no sprites
  // to supply.
  popup->SetColorStarSprite(_starColor);
  popup->SetEmptyStarSpirte(_starEmpty);
  popup->AddListenerStar(std::move(starCallback));
  return popup;
}

// The callback takes no text argument: what the user typed is read from inputText of the popup it
// receives.
ReviewInput* PopupExtension::CreateReviewInputOrNull(const std::string& titleTextContents,
                                                     const std::string& buttonTextContents,
                                                     const std::string& placeholderTextContents,
                                                     PopupCallback buttonCallback, PopupOptions options) {
  auto* popup = Create<ReviewInput>(EType::ReviewInput, options);
  if (!popup) return nullptr;
  popup->SetTitleText(titleTextContents);
  popup->SetButton1Text(buttonTextContents);
  popup->SetPlaceholderText(placeholderTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

Kidslock* PopupExtension::CreateKidslockOrNull(const std::string& titleTextContents,
                                               const std::string& yellow, const std::string& green,
                                               const std::string& blue, PopupCallback successCallback,
                                               PopupOptions options) {
  auto* popup = Create<Kidslock>(EType::Kidslock, options);
  if (!popup) return nullptr;
  // The colour names go in as yellow, green, blue, and the circles below must follow that order,
  // because Kidslock matches by index. If circles 2 and 3 swapped sprites, a question asking for
  // green (index 1) would accept only the circle that looks blue.
  popup->SetQuestion(titleTextContents, yellow, green, blue);
  popup->SetCircle1Sprite(_kidslockYellow);
  popup->SetCircle2Sprite(_kidslockGreen);
  popup->SetCircle3Sprite(_kidslockBlue);
  // Replaces any earlier success callback, and runs only for a right order; closing the gate is
  // left to the callback, as ParentGate::Open does.
  popup->AddListenerSuccess(std::move(successCallback));
  return popup;
}

// The parameters do not follow the button numbers: privacy comes first but is button 3, vibrator
// is button 2 and the GDPR setting is button 4. Text and callback of one entry must go to the same
// number. Button 1 is not filled here.
Setting* PopupExtension::CreateSettingOrNull(const std::string& privacyTextContents,
                                             const std::string& vibratorTextContents,
                                             const std::string& gdprSettingText,
                                             PopupCallback privacyButtonCallback,
                                             PopupCallback vibratorButtonCallback,
                                             PopupCallback gdprSettingButtonCallback, PopupOptions options) {
  auto* popup = Create<Setting>(EType::Setting, options);
  if (!popup) return nullptr;
  popup->SetButton2Text(vibratorTextContents);
  popup->SetButton3Text(privacyTextContents);
  popup->SetButton4Text(gdprSettingText);
  popup->AddListenerButton2(std::move(vibratorButtonCallback));
  popup->AddListenerButton3(std::move(privacyButtonCallback));
  popup->AddListenerButton4(std::move(gdprSettingButtonCallback));
  popup->SetPrivacySprite(_privacyPolicy);
  // The builder has no parameter for the current vibrator state and starts from false; a caller
  // with the other state calls this again on the returned popup.
  popup->ChangeVibratorSprite(false);
  return popup;
}

Home* PopupExtension::CreateHomeOrNull(const std::string& titleTextContents,
                                       const std::string& subTextContents,
                                       const std::string& buttonTextContents, PopupCallback buttonCallback,
                                       PopupOptions options) {
  auto* popup = Create<Home>(EType::Home, options);
  if (!popup) return nullptr;
  // The picture is the constructor's sprite, so callers supply only texts and the callback. It is
  // passed as a copy of the pointer, which leaves the member in place for the next Home popup.
  popup->SetSprite(_quitCharacter);
  popup->SetTitleText(titleTextContents);
  popup->SetSubTitleText(subTextContents);
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

// Sets two texts and one button but no picture; the _privacyPolicy sprite is used by the setting
// popup, not by this one.
PrivacyPolicy* PopupExtension::CreatePrivacyPolicyOrNull(const std::string& titleTextContents,
                                                         const std::string& subTextContents,
                                                         const std::string& buttonTextContents,
                                                         PopupCallback buttonCallback, PopupOptions options) {
  auto* popup = Create<PrivacyPolicy>(EType::PrivacyPolicy, options);
  if (!popup) return nullptr;
  popup->SetTitleText(titleTextContents);
  popup->SetSubTitleText(subTextContents);
  popup->SetButton1Text(buttonTextContents);
  popup->AddListenerButton1(std::move(buttonCallback));
  return popup;
}

}  // namespace tulvi::game::popup
