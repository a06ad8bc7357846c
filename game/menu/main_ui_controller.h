#pragma once
// MainUIController: the main screen. Three game buttons in a scrolling row, a header with the more-apps,
// video, character and settings buttons, and the chosen character. On entry, when the server's schedule
// says so, it first shows the promotional chain (event pictures one after another, then one app of the
// same maker in rotation). The first visit then points at the character button. Actions that leave the
// app (store pages, videos, web pages) open only behind the parental gate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "game/server/init_response.h"

namespace tulvi::engine {
class GameObject;
class Image;
class ScrollRect;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::common {
class ScrollButton;
class UIButton;
}  // namespace tulvi::game::common
namespace tulvi::game::guide {
class HandGuideClick;
}
namespace tulvi::game::popup {
class Setting;
}
namespace tulvi::game::startup {
class CheckInternetConnect;
}

namespace tulvi::game::menu {

class PopUpCharacter;
struct Menu;

class MainUIController : public engine::Component {
 public:
  static constexpr float TUTORIAL_DELAY = 0.5f;
  static constexpr float MASK_FADE_DURATION = 0.5f;
  static constexpr float MASK_ALPHA = 0.7f;
  // The hand's place from the masking hole's corner (world units).
  static constexpr float HAND_OFFSET_X = 0.85f;
  static constexpr float HAND_OFFSET_Y = -0.22f;
  static constexpr int64_t MILLISECONDS_PER_HOUR = 3'600'000;
  // Text keys of the game buttons' labels, in button order.
  static constexpr const char* MAIN_TEXT_KEYS[3] = {"wrong_picture", "sketchbook", "jigsaw_puzzle"};

  engine::Ref<common::UIButton> btnBack;
  engine::Ref<engine::Image> imgMoreApp;
  engine::Ref<engine::Image> imgYoutube;
  engine::Ref<engine::GameObject> imgBlockScreen;
  engine::Ref<engine::GameObject> objPopUpCharacter;
  engine::Ref<engine::Image> imgBtnCharacter;
  // By EMainButtonType (slot 3 unused).
  std::vector<engine::Ref<common::UIButton>> headerButtons;
  engine::Ref<engine::ScrollRect> scrollRect;
  // Spot-the-difference, sketchbook, jigsaw.
  std::vector<engine::Ref<common::ScrollButton>> uiButtons;
  engine::Ref<engine::GameObject> objTutorial;
  engine::Ref<engine::SpriteRenderer> sprMaskBackground;
  engine::Ref<engine::GameObject> objMasking;
  engine::Ref<guide::HandGuideClick> handGuideClick;

  void InitMain();
  void SetMainText();
  void DownloadImage();
  void ShowEventPopUp();
  void ShowAppPopUp();
  // The start-up record's event entries that have a picture and a name, in server order.
  static std::vector<server::EventInfo> GetValidEventPopUp();
  // The app entries that have a picture and a package other than this app's, in server order.
  static std::vector<server::PopupList> GetValidAppPopUp();
  void OnClickedMainButton(std::shared_ptr<Menu> menu);
  void HeaderButtonClicked(int index);
  void OnButtonBack();
  void OnButtonSetting();
  // Game buttons and the more-apps and video buttons off (true) or on (false).
  void SetButtonBlock(bool block);
  void OnCallbackPopUpClose();
  void OnCallbackPopUpCharacter();

  bool IsTutorial() const { return _isTutorial; }
  bool IsShowPopUp() const { return _isShowPopUp; }
  PopUpCharacter* CharacterPanel() const;
  popup::Setting* SettingPopUp() const;

  // The text form of the next popup time as stored: a single-precision number.
  static std::string NextPopUpTimeText(int64_t serverTime, int popupPeriodHours);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The promotional chain: each event's picture in a popup, one after another, then one app's (in
  // ShowAppPopUp). A popup's button opens its page behind the parental gate, which also closes it.
  engine::Task CShowEventPopup(std::vector<server::EventInfo> list);
  engine::Task CShowAppPopup(server::PopupList entry);
  engine::Task CTutorial();
  void EndTutorial();
  void SetCharacterButtonImage();
  // The more-apps identifier of this platform.
  static std::string MoreAppIdentifier(const server::MoreInfo& info);

  engine::Ref<PopUpCharacter> _popUpCharacter;
  engine::Ref<startup::CheckInternetConnect> _internetConnect;
  bool _isTutorial = false;
  engine::Ref<popup::Setting> _settingPopUp;
  bool _isShowPopUp = false;
  uint64_t _backListener = 0, _closeListener = 0, _changeListener = 0;
};

}  // namespace tulvi::game::menu
