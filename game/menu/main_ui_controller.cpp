/*
 * Takes the main screen from loading to use. Awake works out whether promotions are due and raises
 * a touch block; Start fills in texts and pictures, then runs the popup chain or goes straight to
 * InitMain. The chain also ends in InitMain, which drops the block or starts the tutorial. From
 * then on _isTutorial holds back the other header buttons until the character button is pressed.
 * The connection check and the tutorial fade can finish late, so their callbacks hold a Ref to the
 * screen and check it first.
 */
#include "game/menu/main_ui_controller.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "fmt/format.h"
#include "game/common/audio_manager.h"
#include "game/common/constants.h"
#include "game/common/game_data.h"
#include "game/common/scroll_button.h"
#include "game/common/sprite_character.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/guide/hand_guide_click.h"
#include "game/menu/menu.h"
#include "game/menu/menu_screen.h"
#include "game/menu/pop_up_character.h"
#include "game/native/native_manager.h"
#include "game/native/native_message_bridge.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/popup/parent_gate.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_manager.h"
#include "game/popup/popup_wait.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"
#include "game/server/server_manager.h"
#include "game/server/sprite_wait.h"
#include "game/startup/application_exit.h"
#include "game/startup/check_internet_connect.h"

namespace tulvi::game::menu {

using common::GameData;

namespace {

// Null when there is no start-up record. Callers then go on without server data: no promotions, no
// downloaded pictures, empty links.
const server::InitResponse* Record() {
  const auto& record = server::ServerManager::Instance()->initResponse();
  return record ? &*record : nullptr;
}

native::INativeMessageBridge* Bridge() {
  return native::NativeManager::NativeBridge();
}

popup::PopupExtension& Popups() {
  return popup::PopupManager::Instance()->Extension();
}

void ClosePopup() {
  popup::PopupManager::Instance()->DestroyPopup();
}

// What an event popup's button does once the gate is passed.
void OpenEventPage(const server::EventInfo& entry) {
  engine::Application::OpenURL(entry.event_link);
  // Closing the popup is what ends the wait in CShowEventPopup, so the chain can move on to its
  // next entry.
  ClosePopup();
  server::ServerManager::Instance()->LogEventRequest(entry.event_name, "click");
}

// What an app popup's button does once the gate is passed.
void OpenStorePage(const server::PopupList& entry) {
  if (native::INativeMessageBridge* bridge = Bridge()) bridge->ShowAppPage(entry.package);
  ClosePopup();
  server::ServerManager::Instance()->LogClickRequest(0, 0, 0, 1, entry.package);
}

}  // namespace

std::string MainUIController::NextPopUpTimeText(int64_t serverTime, int popupPeriodHours) {
  // Single precision makes the result coarse: for a server time of 1,700,000,000,000 ms and a
  // period of 24 hours the sum is about 1,700,086,400,000, where neighbouring floats lie 131,072
  // ms apart, a little over two minutes.
  const float next = static_cast<float>(serverTime) +
                     static_cast<float>(popupPeriodHours) * static_cast<float>(MILLISECONDS_PER_HOUR);
  std::string text = fmt::format("{}", next);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

void MainUIController::Awake() {
  _internetConnect = GetComponent<startup::CheckInternetConnect>();
  common::Util::Instance()->SetCharacterData();
  if (engine::GameObject* panel = objPopUpCharacter.Get())
    _popUpCharacter = panel->GetComponent<PopUpCharacter>();
  if (const server::InitResponse* record = Record()) {
    // The stored time has to be compared before the next line replaces it. Without a record the
    // flag stays false and Start skips the promotions.
    _isShowPopUp = GameData::GetNextPopUpTime() < record->time;
    GameData::SetNextPopUpTime(NextPopUpTimeText(record->time, record->popup_period));
  }
  // Keeps touches off the screen while the popup chain is being prepared; InitMain or the end of
  // the tutorial's fade takes it down again.
  if (engine::GameObject* block = imgBlockScreen.Get()) block->SetActive(true);
}

void MainUIController::OnEnable() {
  if (uiButtons.empty()) engine::Log::Error("Please Check Button Component. have to add uiButton");
  for (const auto& ref : uiButtons) {
    if (common::ScrollButton* button = ref.Get())
      button->onMenuClicked = [this](std::shared_ptr<Menu> menu) { OnClickedMainButton(std::move(menu)); };
  }
  // Needs the panel that Awake looked up. The listener ids are kept because OnDisable removes the
  // listeners by id, whereas a game button has a single handler that is simply reset.
  if (PopUpCharacter* panel = _popUpCharacter.Get()) {
    _closeListener = panel->onCloseComplete.AddListener([this] { OnCallbackPopUpClose(); });
    _changeListener = panel->onChangeCharacter.AddListener([this] { OnCallbackPopUpCharacter(); });
  }
  if (common::UIButton* back = btnBack.Get())
    _backListener = back->onComplete.AddListener([this] { OnButtonBack(); });
}

void MainUIController::OnDisable() {
  for (const auto& ref : uiButtons) {
    if (common::ScrollButton* button = ref.Get()) button->onMenuClicked.Reset();
  }
  if (PopUpCharacter* panel = _popUpCharacter.Get()) {
    panel->onCloseComplete.RemoveListener(_closeListener);
    panel->onChangeCharacter.RemoveListener(_changeListener);
  }
  if (common::UIButton* back = btnBack.Get()) back->onComplete.RemoveListener(_backListener);
}

void MainUIController::Start() {
  SetCharacterButtonImage();
  common::AudioManager::Instance()->PlayBGM("bgm_contents", true, 1.0f);
  SetMainText();
  DownloadImage();
  if (_isShowPopUp) {
    // Both branches reach InitMain, this one after the last popup has closed.
    ShowEventPopUp();
  } else {
    InitMain();
  }
}

void MainUIController::SetCharacterButtonImage() {
  const int index = GameData::GetCharacterIndex();
  engine::Image* image = imgBtnCharacter.Get();
  // The index comes from saved data, so it is checked before the cast; a negative value would turn
  // into a huge array index. When it is out of range the button keeps its present picture.
  if (!image || index < 0 || index >= GameData::CHARACTER_COUNT) return;
  if (const auto& character = GameData::SpriteCharacterData[static_cast<size_t>(index)])
    image->SetSprite(character->sprMain);
}

void MainUIController::SetMainText() {
  // Stops at the shorter of the two lists, so a fourth button would keep the text it already has.
  for (size_t i = 0; i < uiButtons.size() && i < std::size(MAIN_TEXT_KEYS); ++i) {
    common::ScrollButton* button = uiButtons[i].Get();
    engine::Text* label =
        button ? button->GetGameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (label) label->SetText(MenuScreen::Text(MAIN_TEXT_KEYS[i]));
  }
}

void MainUIController::DownloadImage() {
  const server::InitResponse* record = Record();
  if (!record) return;
  server::ServerManager* server = server::ServerManager::Instance();
  // Builds the download callback for one image. It holds a Ref because the image may be gone when
  // the picture arrives, and it turns the object on after a sprite is set, so a failed download
  // doesn't reveal an empty image.
  auto into = [](engine::Ref<engine::Image> target) {
    return [target](engine::SpritePtr sprite) {
      engine::Image* image = target.Get();
      if (!image || !sprite) return;
      image->SetSprite(std::move(sprite));
      image->GetGameObject()->SetActive(true);
    };
  };
  server->DownloadSprite(record->more_info.icon, into(imgMoreApp));
  server->DownloadSprite(record->youtube_info.img, into(imgYoutube));
}

std::vector<server::EventInfo> MainUIController::GetValidEventPopUp() {
  std::vector<server::EventInfo> list;
  if (const server::InitResponse* record = Record()) {
    for (const auto& entry : record->event_info) {
      if (!entry.img_url.empty() && !entry.event_name.empty()) list.push_back(entry);
    }
  }
  return list;
}

std::vector<server::PopupList> MainUIController::GetValidAppPopUp() {
  std::vector<server::PopupList> list;
  const std::string_view own = engine::Application::Identifier();
  if (const server::InitResponse* record = Record()) {
    for (const auto& entry : record->popup_list) {
      if (!entry.img_url.empty() && !entry.package.empty() && entry.package != own) list.push_back(entry);
    }
  }
  return list;
}

void MainUIController::ShowEventPopUp() {
  std::vector<server::EventInfo> list = GetValidEventPopUp();
  if (list.empty()) {
    ShowAppPopUp();
    return;
  }
  StartCoroutine(CShowEventPopup(std::move(list)));
}

// The list is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's local would dangle after the first wait.
engine::Task MainUIController::CShowEventPopup(std::vector<server::EventInfo> list) {
  for (const server::EventInfo& entry : list) {
    server::SpriteWait picture;
    picture.Start(entry.img_url);
    co_await engine::WaitUntil(picture.Condition());
    server::ServerManager::Instance()->LogEventRequest(entry.event_name, "show");
    // The button handler copies the entry, so it doesn't depend on the loop or the list still
    // being there when the gate is passed.
    popup::PopupWait shown(Popups().CreateAffiliateOrNull(
        picture.Sprite(), entry.btn_text, popup::ParentGate::Guard([entry] { OpenEventPage(entry); })));
    co_await shown.CUntilClosed();
  }
  ShowAppPopUp();
}

void MainUIController::ShowAppPopUp() {
  std::vector<server::PopupList> list = GetValidAppPopUp();
  if (list.empty()) {
    InitMain();
    return;
  }
  int index = GameData::GetPopUpIndex();
  // Wraps the rotation and also covers a list that has become shorter. With three entries, a
  // stored 2 shows the last one and stores 3; the next time 3 is out of range, so entry 0 is shown
  // and 1 is stored.
  if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
  GameData::SetPopUpIndex(index + 1);
  // The chosen entry is copied into the coroutine, since the local list ends with this method.
  StartCoroutine(CShowAppPopup(list[static_cast<size_t>(index)]));
}

engine::Task MainUIController::CShowAppPopup(server::PopupList entry) {
  server::SpriteWait picture;
  // The address is in two parts here, unlike an event entry, whose img_url is used whole.
  picture.Start(entry.img_url + entry.img);
  co_await engine::WaitUntil(picture.Condition());
  server::ServerManager::Instance()->LogShowRequest(0, 0, 0, 1, entry.package);
  popup::PopupWait shown(
      Popups().CreateAdvertisementOrNull(picture.Sprite(), entry.img_text, MenuScreen::Text("goto_store"),
                                         popup::ParentGate::Guard([entry] { OpenStorePage(entry); })));
  co_await shown.CUntilClosed();
  InitMain();
}

void MainUIController::InitMain() {
  // True means the tutorial is still to be shown; DoneCharacterTutorial is called once it has
  // been.
  if (!GameData::IsCharacterTutorial()) {
    if (engine::GameObject* block = imgBlockScreen.Get()) block->SetActive(false);
    return;
  }
  _isTutorial = true;
  if (engine::ScrollRect* list = scrollRect.Get()) list->SetEnabled(false);
  // The touch block stays up as well until the mask has faded in, so the character button can't be
  // pressed before the hand points at it. EndTutorial undoes this and the disabled scrolling.
  SetButtonBlock(true);
  StartCoroutine(CTutorial());
}

engine::Task MainUIController::CTutorial() {
  co_await engine::WaitForSeconds(TUTORIAL_DELAY);
  engine::Vector3 p{0, 0, 0};
  engine::Vector2 size{0, 0};
  if (engine::Image* image = imgBtnCharacter.Get()) {
    p = image->GetTransform()->Position();
    // The button's size on screen in reference pixels (its picture is drawn larger and shown scaled).
    if (auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform())) {
      const engine::Rect r = rect->GetRect();
      size = {r.width, r.height};
    }
  }
  // Moves from the button's position towards smaller x and y: a size of 200 by 100 gives a corner
  // 1.0 to the left and 0.5 below. Without an image or a RectTransform the size stays zero and no
  // shift is made.
  const engine::Vector3 corner{p.x - 0.005f * size.x, p.y - 0.005f * size.y, 0};
  if (engine::GameObject* masking = objMasking.Get()) {
    // Takes x and y from the corner but keeps its own z, as the hand does below.
    masking->GetTransform()->SetPosition({corner.x, corner.y, masking->GetTransform()->Position().z});
  }
  if (guide::HandGuideClick* hand = handGuideClick.Get()) {
    engine::Transform* t = hand->GetTransform();
    t->SetPosition({corner.x + HAND_OFFSET_X, corner.y + HAND_OFFSET_Y, t->Position().z});
  }
  if (engine::GameObject* tutorial = objTutorial.Get()) tutorial->SetActive(true);
  engine::Ref<MainUIController> self(this);
  auto done = [self] {
    MainUIController* screen = self.Get();
    if (!screen) return;
    // Marked as done once the mask is up, not when the character button is pressed, so leaving the
    // screen at this point doesn't bring the tutorial back. _isTutorial stays true until
    // EndTutorial.
    GameData::DoneCharacterTutorial();
    if (guide::HandGuideClick* hand = screen->handGuideClick.Get()) hand->StartHandGuide(0);
    if (engine::GameObject* block = screen->imgBlockScreen.Get()) block->SetActive(false);
  };
  if (engine::SpriteRenderer* mask = sprMaskBackground.Get()) {
    engine::DOFade(*mask, MASK_ALPHA, MASK_FADE_DURATION).OnComplete(done);
  } else {
    // Without a mask there is no fade to wait for, yet the touch block still has to come down.
    done();
  }
}

void MainUIController::SetButtonBlock(bool block) {
  for (const auto& ref : uiButtons) {
    if (common::ScrollButton* button = ref.Get()) button->SetEnabled(!block);
  }
  // Character and Option are left out on purpose of the tutorial: pressing Character is what ends
  // it, and HeaderButtonClicked ignores Option while it runs.
  for (auto type : {EMainButtonType::MoreApp, EMainButtonType::Youtube}) {
    const size_t slot = static_cast<size_t>(type);
    if (slot < headerButtons.size()) MenuScreen::SetButtonEnabled(headerButtons[slot].Get(), !block);
  }
}

// Reverses what InitMain and CTutorial switched on or off. Reached from the character button,
// before its panel opens.
void MainUIController::EndTutorial() {
  if (guide::HandGuideClick* hand = handGuideClick.Get()) hand->StopHandGuide();
  if (engine::GameObject* tutorial = objTutorial.Get()) tutorial->SetActive(false);
  if (engine::ScrollRect* list = scrollRect.Get()) list->SetEnabled(true);
  SetButtonBlock(false);
  _isTutorial = false;
}

std::string MainUIController::MoreAppIdentifier(const server::MoreInfo& info) {
#if defined(__APPLE__)
  return info.apple_id;
#else
  return info.package;
#endif
}

// The index is the value of EMainButtonType. It has a gap, so 3 matches no case and does nothing.
void MainUIController::HeaderButtonClicked(int index) {
  switch (static_cast<EMainButtonType>(index)) {
    case EMainButtonType::MoreApp: {
      if (_isTutorial) return;
      const server::InitResponse* record = Record();
      // Read before the gate opens and captured as a string, so the handler doesn't touch the
      // record later. Without a record the identifier is empty.
      const std::string identifier = record ? MoreAppIdentifier(record->more_info) : std::string();
      popup::ParentGate::Open([identifier] {
        if (native::INativeMessageBridge* bridge = Bridge()) bridge->MoreApp(identifier);
      });
      break;
    }
    case EMainButtonType::Youtube: {
      if (_isTutorial) return;
      const server::InitResponse* record = Record();
      const std::string link = record ? record->youtube_info.link : std::string();
      popup::ParentGate::Open([link] {
        if (native::INativeMessageBridge* bridge = Bridge()) bridge->ShowYoutube(link);
      });
      break;
    }
    case EMainButtonType::Character:
      if (_isTutorial) EndTutorial();
      // The object has to be active before ShowPopUp: activating it runs the panel's OnEnable,
      // which selects the saved character and connects the close button and toggles.
      if (engine::GameObject* panel = objPopUpCharacter.Get()) panel->SetActive(true);
      if (PopUpCharacter* panel = _popUpCharacter.Get()) panel->ShowPopUp();
      break;
    case EMainButtonType::Option:
      if (_isTutorial) return;
      OnButtonSetting();
      break;
  }
}

void MainUIController::OnClickedMainButton(std::shared_ptr<Menu> menu) {
  if (!menu) {
    engine::Log::Error("Error : {0} > UIButton Data is NULL", GetGameObject()->Name());
    return;
  }
  engine::Ref<MainUIController> self(this);
  // The answer may come after the screen has been destroyed, hence the Ref. The captured
  // shared_ptr keeps the menu data alive until then.
  startup::CheckInternetConnect::IsInternetConnect([self, menu](bool connected) {
    if (!self.Get()) return;
    if (!connected) {
      startup::CheckInternetConnect::InternetErrorPopup();
      return;
    }
    // Set before the load, so the scene being opened can already read which game was chosen.
    GameData::GameType = menu->gameType;
    // Ends running tweens before the scene goes, so they don't keep working on objects that are
    // being unloaded.
    engine::TweenManager::Default().KillAll();
    const std::string& scene = GameData::SceneName(menu->moveScene);
    if (!engine::SceneManager::Main().LoadScene(scene)) engine::Log::Error("cannot open scene \"{}\"", scene);
  });
}

void MainUIController::OnButtonBack() {
  Popups().CreateAppExitOrNull(MenuScreen::Text("exit_app"), MenuScreen::Text("confirm"),
                               [](popup::PopupBase*) { startup::ApplicationExit::Quit(); });
}

void MainUIController::OnButtonSetting() {
  popup::Setting* setting = Popups().CreateSettingOrNull(
      MenuScreen::Text("privacypolicy"), MenuScreen::Text("setting_vibrate"), "GDPR",
      [](popup::PopupBase*) {
        if (native::INativeMessageBridge* bridge = Bridge())
          bridge->OpenWebView(common::Constants::PrivacyUrl());
      },
      [](popup::PopupBase* popup) {
        GameData::ChangeVibratorOption();
        // The option is changed first, so the panel can redraw its vibration picture from the new
        // value.
        if (auto* panel = dynamic_cast<popup::Setting*>(popup)) panel->ChangeVibratorSprite(true);
      },
      [](popup::PopupBase*) {
        if (native::INativeMessageBridge* bridge = Bridge()) bridge->GdprSetting();
      },
      {.track = 0, .canRewind = true});
  _settingPopUp = setting;
  if (setting) {
    native::INativeMessageBridge* bridge = Bridge();
    // The GDPR button is shown when the native side reports that the setting is required; without
    // a bridge it is hidden.
    setting->GdprSettingButtonSetActive(bridge && bridge->IsGdprSettingRequired());
  }
}

PopUpCharacter* MainUIController::CharacterPanel() const {
  return _popUpCharacter.Get();
}

popup::Setting* MainUIController::SettingPopUp() const {
  return _settingPopUp.Get();
}

void MainUIController::OnCallbackPopUpClose() {
  // Arrives after the shrink has finished. Turning the object off earlier would cut the closing
  // animation, and it also runs the panel's OnDisable, which disconnects its buttons.
  if (engine::GameObject* panel = objPopUpCharacter.Get()) panel->SetActive(false);
}

void MainUIController::OnCallbackPopUpCharacter() {
  // The panel stores the new index before it raises this event, so reading the saved index again
  // gives the new character.
  SetCharacterButtonImage();
}

}  // namespace tulvi::game::menu
