// The main screen on the virtual clock against tulvi-devserver on loopback: the promotional chain and its
// schedule, the app rotation, the first visit's tutorial, the character panel, the header and settings
// actions behind the parental gate, the game buttons and the exit question.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/common/audio_manager.h"
#include "game/common/constants.h"
#include "game/common/scroll_button.h"
#include "game/common/sprite_character.h"
#include "game/guide/hand_guide_click.h"
#include "game/menu/main_ui_controller.h"
#include "game/menu/menu.h"
#include "game/menu/pop_up_character.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/popup/exception.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"
#include "game/startup/network_reachability.h"
#include "tests/game/menu/main_screen_fixture.h"
#include "tests/server/recorded_forms.h"

namespace tulvi::game::menu {
namespace {

using common::GameData;
using nlohmann::json;
using testing::MainScreenTest;
using testing::RecordingBridge;

// Plays the main screen against a local server whose start-up record each test composes itself.
// Event and App build list entries, Record wraps them, and StartServerWith serves and fetches the
// result before the scene opens, because whether popups are due is settled on arrival. Pictures
// and forms travel over a real connection, so WaitFor, FormsOnce and Pump run frames until
// something has arrived, while animations are checked after fixed times. What leaves the app is
// seen in three places: the recording bridge, the list of opened addresses and the forms stored by
// the server. The gated tests at the end of the chain run one scenario for each way out of the
// app.
constexpr const char* OWN_PACKAGE = "com.vornik.tulvi";

// An empty name or an empty picture yields an entry that the screen has to leave out. "{base}"
// stays in the text as a placeholder for the server to fill in.
json Event(const std::string& name, const std::string& picture, const std::string& button) {
  return {{"tbl_key", "event_" + name},
          {"event_name", name},
          {"interval", 0},
          {"event_link", "{base}/static/pages/" + name + ".html"},
          {"img_url", picture.empty() ? "" : "{base}/static/events/" + picture},
          {"btn_text", button},
          {"fix_date", 1797984000000}};
}

// Unlike an event, an app has its picture split into a folder in img_url and a file name in img,
// and an empty picture empties both. The fix date is a parameter so that a test can set the value
// the rotation compares with the stored one.
json App(const std::string& package, const std::string& title, const std::string& picture,
         int64_t fixDate = 1797984000000) {
  return {{"view_order", 1},
          {"package", package},
          {"apple_id", "6450000001"},
          {"img_text", title},
          {"img_url", picture.empty() ? "" : "{base}/static/apps/"},
          {"img", picture},
          {"fix_date", fixDate}};
}

// A start-up record that lets the game on, with these promotional lists and period (hours).
std::string Record(const json& events, const json& apps, int periodHours = 1) {
  // The video and more-apps blocks are filled in whatever the lists hold, so the header buttons
  // have a picture and a target even in tests without promotions.
  json record = {{"os", "android"},
                 {"status_info",
                  {{"use_banner", 0},
                   {"use_interstitial", 0},
                   {"use_youtube", 1},
                   {"use_home_apps", 1},
                   {"language", "english"},
                   {"version", "0.1.0"},
                   {"version_code", 1},
                   {"active", 1}}},
                 {"youtube_info",
                  {{"link", "{base}/static/pages/channel.html"}, {"img", "{base}/static/header/video.png"}}},
                 {"more_info",
                  {{"view_order", 1},
                   {"package", "com.vornik.bubblezoo"},
                   {"apple_id", "6450000001"},
                   {"icon", "{base}/static/header/more_apps.png"}}},
                 {"event_info", events},
                 {"popup_list", apps},
                 {"popup_period", periodHours},
                 {"review_period", 72},
                 {"admob_interval", 60000},
                 {"time", "{now}"},
                 {"service_url", "{base}/static/pages/terms.html"},
                 {"privacy_url", "{base}/static/pages/privacy.html"},
                 {"personalInfoGet", 0}};
  // Returned as text and not as a JSON value, since the placeholders are replaced only when the
  // server reads the record.
  return record.dump();
}

std::string Field(const json& form, const std::string& name) {
  return devserver::testing::FormField(form, name);
}

class MainScreenBehaviourTest : public MainScreenTest {
 protected:
  MainUIController* Screen() { return Controller<MainUIController>(); }
  // Reads the blocking overlay itself, which is up while the promotional chain runs and during the
  // first part of the tutorial.
  bool Blocked() { return Screen()->imgBlockScreen.Get()->ActiveSelf(); }
  void OpenAfterTutorial() {
    // Has to come before the scene opens. Otherwise the first-visit tutorial would start and
    // switch off the buttons most tests press.
    GameData::DoneCharacterTutorial();
    Open(GameData::EScene::Main);
  }
  // Waits for the download and the popup of the chain's next step, then for its opening.
  template <class T>
  T* WaitFor() {
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. On a timeout
    // the result is null, so callers have to check it before use.
    EXPECT_TRUE(Pump([&] { return TopAs<T>() != nullptr; })) << "no popup arrived";
    h.RunSeconds(0.5);
    return TopAs<T>();
  }
  // The forms of an endpoint once count of them have arrived.
  json FormsOnce(const std::string& endpoint, size_t count) {
    // Declared outside the lambda so that the last poll's forms are returned even after a timeout.
    // The wait ends at count or more, which is why callers also compare the exact size: a form
    // sent twice would otherwise go unnoticed.
    json forms;
    EXPECT_TRUE(Pump(
        [&] {
          forms = Forms(endpoint);
          return forms.size() >= count;
        },
        300))
        << endpoint;
    return forms;
  }
  // Valid only after StartServerWith, as there is no server process before that.
  std::string Base() const { return _server->Base(); }
};

TEST_F(MainScreenBehaviourTest, ThePopupsAreDueOnTheFirstVisitOfARunAndNotOnTheNext) {
  StartServerWith(
      Record(json::array(), json::array({App("com.vornik.starpiano", "Star Piano", "star_piano.png")})));
  // Nothing stored yet: the next popup time reads as 0.
  EXPECT_EQ(GameData::GetNextPopUpTime(), 0);
  const int64_t now = server::ServerManager::Instance()->initResponse()->time;
  OpenAfterTutorial();
  EXPECT_TRUE(Screen()->IsShowPopUp());
  // The next time is written on arrival, before the first popup has been downloaded: the server's
  // time plus the one-hour period of the record.
  EXPECT_EQ(engine::PlayerPrefs::Shared().GetString(common::Constants::NextPopUpTime),
            MainUIController::NextPopUpTimeText(now, 1));
  ASSERT_NE(WaitFor<popup::Advertisement>(), nullptr);
  EXPECT_TRUE(Blocked());
  CloseTop();
  EXPECT_FALSE(Blocked());

  // The record still carries the time it was fetched with, and the stored next time lies about an
  // hour beyond it, so this second visit is not due.
  Open(GameData::EScene::Main);
  EXPECT_FALSE(Screen()->IsShowPopUp());
  h.RunSeconds(1);
  EXPECT_EQ(Top(), nullptr);
  EXPECT_FALSE(Blocked());
  // The index counts one past the entry shown, so with a single app it rests at 1 and is not
  // wrapped back to 0 when stored.
  EXPECT_EQ(GameData::GetPopUpIndex(), 1);
}

TEST_F(MainScreenBehaviourTest, TheNextPopupTimeIsStoredAsASinglePrecisionNumber) {
  struct Case {
    int64_t time;
    int hours;
    std::string text;
  };
  // The shortest text that reads back as the same single-precision number; the hour is added after the
  // server time was rounded to single precision.
  for (const Case& c : {Case{1797984000000, 1, "1797987500000"}, Case{1797984000000, 0, "1797984000000"},
                        Case{0, 24, "86400000"}, Case{1000, 0, "1000"}, Case{123456789, 0, "123456790"}}) {
    SCOPED_TRACE(c.text);
    const std::string text = MainUIController::NextPopUpTimeText(c.time, c.hours);
    EXPECT_EQ(text, c.text);
    // Both operands are converted before the addition; adding in 64 bits and rounding once could
    // land on a neighbouring number.
    const float expected = static_cast<float>(c.time) + static_cast<float>(c.hours) * 3'600'000.0f;
    EXPECT_EQ(std::stof(text), expected);
    GameData::SetNextPopUpTime(text);
    // The stored digits are read back as they stand, 1797987500000 in the first case, and not as
    // the rounded number 1797987500032 behind them.
    EXPECT_EQ(GameData::GetNextPopUpTime(), std::stoll(text));
  }
  // Exponent forms, as other writers store them, read back too.
  GameData::SetNextPopUpTime("1.797988E+12");
  EXPECT_EQ(GameData::GetNextPopUpTime(), 1797988000000);
}

TEST_F(MainScreenBehaviourTest, TheSampleRecordsChainDoesNotComeBackWithinTheRunThatShowedIt) {
  std::ifstream file(std::string(TULVI_SOURCE_DIR) + "/server/sample-init.json");
  // Taken from the sample record itself, so a change of the period there is checked here too.
  const int period = json::parse(file)["popup_period"].get<int>();
  // The server's clock stays as it was for the whole run: a later visit is due only when the stored next
  // time reads below it. Server times a little under a second apart, from mid-2026 on.
  int dueAgain = 0;
  // Rounding to steps of 131072 ms can pull the stored time more than a minute below the exact
  // one, which a very short period would not make up for. The 2000 times span 1994 seconds, about
  // 15 such steps, so they fall at many different distances from a representable number.
  for (int64_t time = 1780000000000; time < 1780000000000 + 2000 * 997; time += 997) {
    GameData::SetNextPopUpTime(MainUIController::NextPopUpTimeText(time, period));
    // Adds 1 for each server time at which the popups would be due again, using the rule that the
    // stored time must lie below the server's.
    dueAgain += GameData::GetNextPopUpTime() < time;
  }
  EXPECT_EQ(dueAgain, 0);
}

TEST_F(MainScreenBehaviourTest, ANewFixDateRestartsTheRotationAndMakesThePopupsDueAtOnce) {
  const json apps = json::array({App("com.vornik.bubblezoo", "Bubble Zoo", "bubble_zoo.png", 1797984000000),
                                 App("com.vornik.starpiano", "Star Piano", "star_piano.png"),
                                 App("com.vornik.rainbowtrain", "Rainbow Train", "rainbow_train.png")});
  struct Case {
    const char* storedFixDate;
    bool due;
    const char* shown;
  };
  // The first stored date differs from the list's 1797984000000 and must restart the rotation; the
  // second equals it and must change nothing.
  for (const Case& c : {Case{"1797000000000", true, "Bubble Zoo"}, Case{"1797984000000", false, nullptr}}) {
    SCOPED_TRACE(c.storedFixDate);
    engine::PlayerPrefs::Shared().SetString(common::Constants::AppPopUpFixedTime, c.storedFixDate);
    // Index 2 would pick Rainbow Train. Seeing Bubble Zoo and a stored 1 therefore shows that the
    // rotation went back to the start.
    GameData::SetPopUpIndex(2);
    // Far beyond the server's time, so the schedule alone would not make the popups due; only the
    // new fix date can.
    GameData::SetNextPopUpTime("9.9E+12");
    StartServerWith(Record(json::array(), apps));
    OpenAfterTutorial();
    EXPECT_EQ(Screen()->IsShowPopUp(), c.due);
    if (c.shown) {
      popup::Advertisement* advert = WaitFor<popup::Advertisement>();
      ASSERT_NE(advert, nullptr);
      EXPECT_EQ(advert->titleText.Get()->GetText(), c.shown);
      EXPECT_EQ(GameData::GetPopUpIndex(), 1);
      CloseTop();
    } else {
      h.RunSeconds(1);
      EXPECT_EQ(Top(), nullptr);
      EXPECT_EQ(GameData::GetPopUpIndex(), 2);
    }
    // Stops this server before the next round starts one on the same record and database files.
    // Assigning the new process alone would start it while the old one was still running.
    _server.reset();
  }
}

TEST_F(MainScreenBehaviourTest, EveryValidEventShowsInTurnThenTheNextAppOfTheRotation) {
  // Of these four events the second has no picture and the third no name, which leaves two valid
  // ones, in list order.
  const json events = json::array({Event("winter_festival", "winter_festival.png", "Join the festival"),
                                   Event("no_picture", "", "Never"), Event("", "dino_week.png", "Nameless"),
                                   Event("dino_week", "dino_week.png", "Hunt for eggs")});
  const json apps = json::array({App("com.vornik.bubblezoo", "Bubble Zoo", "bubble_zoo.png"),
                                 App("com.vornik.starpiano", "Star Piano", "star_piano.png"),
                                 App("com.vornik.rainbowtrain", "Rainbow Train", "rainbow_train.png")});
  StartServerWith(Record(events, apps));
  ASSERT_EQ(MainUIController::GetValidEventPopUp().size(), 2u);
  ASSERT_EQ(MainUIController::GetValidAppPopUp().size(), 3u);
  // Index 5 lies past the end of three apps. The rotation has to begin with the first one, Bubble
  // Zoo, and store 1.
  GameData::SetPopUpIndex(5);
  OpenAfterTutorial();

  for (const char* button : {"Join the festival", "Hunt for eggs"}) {
    SCOPED_TRACE(button);
    popup::Affiliate* event = WaitFor<popup::Affiliate>();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->confirmText.Get()->GetText(), button);
    EXPECT_FALSE(event->canRewind);
    EXPECT_TRUE(Blocked());
    h.RunSeconds(1);
    // One at a time: the next waits for this one to close.
    EXPECT_EQ(Top(), event);
    CloseTop();
  }
  popup::Advertisement* advert = WaitFor<popup::Advertisement>();
  ASSERT_NE(advert, nullptr);
  EXPECT_EQ(advert->titleText.Get()->GetText(), "Bubble Zoo");
  EXPECT_EQ(advert->confirmText.Get()->GetText(), "Take a look");
  EXPECT_EQ(GameData::GetPopUpIndex(), 1);
  EXPECT_TRUE(Blocked());
  CloseTop();
  // The overlay stays up through both events and the app, and goes only when the last popup of the
  // chain has closed.
  EXPECT_FALSE(Blocked());
  h.RunSeconds(1);
  EXPECT_EQ(Top(), nullptr);

  // Forms arrive in the background, so the test waits for them. Their order must match the order
  // in which the events were shown.
  const json shown = FormsOnce(server::ServerManager::EVENT_PATH, 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Field(shown[0], "event_name"), "winter_festival");
  EXPECT_EQ(Field(shown[1], "event_name"), "dino_week");
  for (const json& form : shown) EXPECT_EQ(Field(form, "type"), "show");
  const json appShown = FormsOnce(server::ServerManager::SHOW_PATH, 1);
  ASSERT_EQ(appShown.size(), 1u);
  EXPECT_EQ(Field(appShown[0], "popup_package"), "com.vornik.bubblezoo");
  EXPECT_EQ(Field(appShown[0], "popup"), "1");
  EXPECT_EQ(Field(appShown[0], "home"), "0");
  // Closing a popup with its exit button is not a click. This is checked after the show forms have
  // arrived, not right after the closing.
  EXPECT_TRUE(Forms(server::ServerManager::CLICK_PATH).empty());
}

TEST_F(MainScreenBehaviourTest, TheRotationSkipsThisAppAndEntriesWithoutAPictureOrPackage) {
  struct Case {
    const char* name;
    json apps;
    int storedIndex;
    const char* shown;  // null: nothing valid, the screen is usable at once
    int nextIndex;
  };
  // The stored index counts within the valid entries, not within the list as sent. In the second
  // case the valid list is Bubble Zoo and Rainbow Train, so index 1 shows Rainbow Train and stores
  // 2, although the raw list has this app at 1. With nothing valid the index stays as it was, here
  // 3.
  const Case cases[] = {
      {"own package first",
       json::array({App(OWN_PACKAGE, "Tulvi", "bubble_zoo.png"),
                    App("com.vornik.starpiano", "Star Piano", "star_piano.png")}),
       0, "Star Piano", 1},
      {"own package between",
       json::array({App("com.vornik.bubblezoo", "Bubble Zoo", "bubble_zoo.png"),
                    App(OWN_PACKAGE, "Tulvi", "star_piano.png"),
                    App("com.vornik.rainbowtrain", "Rainbow Train", "rainbow_train.png")}),
       1, "Rainbow Train", 2},
      {"no picture, no package",
       json::array({App("com.vornik.bubblezoo", "Bubble Zoo", ""), App("", "Nobody", "star_piano.png"),
                    App("com.vornik.rainbowtrain", "Rainbow Train", "rainbow_train.png")}),
       0, "Rainbow Train", 1},
      {"none left",
       json::array(
           {App("com.vornik.bubblezoo", "Bubble Zoo", ""), App(OWN_PACKAGE, "Tulvi", "star_piano.png")}),
       3, nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartServerWith(Record(json::array(), c.apps));
    // The previous round has stored a later time. Going back to 0 makes every round due again.
    GameData::SetNextPopUpTime("0");
    GameData::SetPopUpIndex(c.storedIndex);
    OpenAfterTutorial();
    // Due depends on the time alone, so this holds even in the last case, where no entry is left
    // to show.
    EXPECT_TRUE(Screen()->IsShowPopUp());
    for (const server::PopupList& entry : MainUIController::GetValidAppPopUp())
      EXPECT_NE(entry.package, OWN_PACKAGE);
    if (c.shown) {
      popup::Advertisement* advert = WaitFor<popup::Advertisement>();
      ASSERT_NE(advert, nullptr);
      EXPECT_EQ(advert->titleText.Get()->GetText(), c.shown);
      CloseTop();
    } else {
      // InitMain ran at once: nothing to wait for.
      EXPECT_FALSE(Blocked());
      h.RunSeconds(1);
      EXPECT_EQ(Top(), nullptr);
    }
    EXPECT_EQ(GameData::GetPopUpIndex(), c.nextIndex);
    _server.reset();
    // Leaves the main screen before the next round changes the record and the stored values it
    // reads on arrival.
    Open(GameData::EScene::Category);
  }
}

TEST_F(MainScreenBehaviourTest, WithoutAStartUpRecordNothingIsFetchedAndTheScreenIsUsableAtOnce) {
  // Both lists have to cope with no record at all, since no server was started in this test.
  EXPECT_TRUE(MainUIController::GetValidEventPopUp().empty());
  EXPECT_TRUE(MainUIController::GetValidAppPopUp().empty());
  OpenAfterTutorial();
  EXPECT_FALSE(Screen()->IsShowPopUp());
  EXPECT_FALSE(Blocked());
  h.RunSeconds(1);
  EXPECT_EQ(Top(), nullptr);
  // The two header buttons appear only together with their pictures, and without a record there is
  // nothing to load.
  EXPECT_FALSE(Screen()->imgMoreApp.Get()->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Screen()->imgYoutube.Get()->GetGameObject()->ActiveSelf());
  // The labels, the music and the chosen character are there all the same.
  const char* labels[] = {"Spot the Difference", "Sketchbook", "Jigsaw Puzzle"};
  for (size_t i = 0; i < 3; ++i) {
    // The argument true includes inactive children in the search. The button order, spot the
    // difference, sketchbook, jigsaw, is the one the game button test further down relies on.
    engine::Text* label =
        Screen()->uiButtons[i].Get()->GetGameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), labels[i]);
  }
  EXPECT_TRUE(common::AudioManager::Instance()->IsPlayingBGM("bgm_contents"));
  EXPECT_EQ(Screen()->imgBtnCharacter.Get()->GetSprite(), GameData::SpriteCharacterData[0]->sprMain);
}

TEST_F(MainScreenBehaviourTest, TheHeaderPicturesShowOnceTheyArrive) {
  StartServerWith(Record(json::array(), json::array()));
  OpenAfterTutorial();
  MainUIController* screen = Screen();
  // The two pictures are fetched independently and may arrive in either order, so the wait is for
  // both.
  ASSERT_TRUE(Pump([&] {
    return screen->imgMoreApp.Get()->GetGameObject()->ActiveSelf() &&
           screen->imgYoutube.Get()->GetGameObject()->ActiveSelf();
  }));
  EXPECT_NE(screen->imgMoreApp.Get()->GetSprite(), nullptr);
  EXPECT_NE(screen->imgYoutube.Get()->GetSprite(), nullptr);
}

TEST_F(MainScreenBehaviourTest, TheFirstVisitLeavesOnlyTheCharacterButtonWorking) {
  Open(GameData::EScene::Main);
  MainUIController* screen = Screen();
  EXPECT_TRUE(screen->IsTutorial());
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(screen->scrollRect.Get()->Enabled());
  // The game buttons, the scrolling and two header buttons are switched off one by one. The option
  // button is not among those checked here; further down it has to prove harmless by doing nothing
  // when pressed.
  for (const auto& button : screen->uiButtons) EXPECT_FALSE(button.Get()->Enabled());
  for (auto type : {EMainButtonType::MoreApp, EMainButtonType::Youtube})
    EXPECT_FALSE(screen->headerButtons[static_cast<size_t>(type)].Get()->Enabled());
  EXPECT_FALSE(screen->objTutorial.Get()->ActiveSelf());

  // After 0.5 s the veil's hole sits on the character button and fades in over 0.5 s.
  h.RunSeconds(0.5);
  EXPECT_TRUE(screen->objTutorial.Get()->ActiveSelf());
  const engine::Vector3 p = screen->imgBtnCharacter.Get()->GetTransform()->Position();
  const engine::Rect size =
      dynamic_cast<engine::RectTransform*>(screen->imgBtnCharacter.Get()->GetTransform())->GetRect();
  const engine::Vector3 corner = screen->objMasking.Get()->GetTransform()->Position();
  // The hole's corner lies 0.005 units per unit of button size to the left of and below the
  // button's position. A button 200 wide, for example, puts it 1.0 to the left.
  EXPECT_NEAR(corner.x, p.x - 0.005f * size.width, 1e-4f);
  EXPECT_NEAR(corner.y, p.y - 0.005f * size.height, 1e-4f);
  const engine::Vector3 hand = screen->handGuideClick.Get()->GetTransform()->Position();
  // The hand is placed relative to the hole's corner and not to the button, so it moves along if
  // the button's size changes.
  EXPECT_NEAR(hand.x, corner.x + 0.85f, 1e-4f);
  EXPECT_NEAR(hand.y, corner.y - 0.22f, 1e-4f);
  // 0.8 s after opening the fade is still under way: touches stay blocked and the tutorial is not
  // yet marked as done.
  h.RunSeconds(0.3);
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(GameData::IsCharacterTutorial());
  // At 1.05 s the fade, which ends at 1.0 s, is over. Only now is the tutorial marked as done and
  // the overlay lifted, so that the character button can be touched.
  h.RunSeconds(0.25);
  EXPECT_NEAR(screen->sprMaskBackground.Get()->color().a, 0.7f, 1e-3f);
  // This is the stored mark. The screen keeps its own restrictions until the character button is
  // pressed, as the next steps show.
  EXPECT_FALSE(GameData::IsCharacterTutorial());
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(screen->handGuideClick.Get()->IsLooping());

  // The other header buttons and the games do nothing.
  for (auto type : {EMainButtonType::MoreApp, EMainButtonType::Youtube, EMainButtonType::Option}) {
    SCOPED_TRACE(static_cast<int>(type));
    TapAndSettle(screen->headerButtons[static_cast<size_t>(type)].Get());
    // The handler is called directly as well, because a tap on a switched-off button may not reach
    // it. The handler has to refuse by itself while the tutorial runs.
    screen->HeaderButtonClicked(static_cast<int>(type));
    h.RunSeconds(0.3);
    EXPECT_EQ(Top(), nullptr);
  }
  TapAndSettle(screen->uiButtons[0].Get());
  h.RunFrames(3);
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Main));
  // Shows that the more-apps and video presses did not reach the platform either.
  EXPECT_TRUE(RecordingBridge::calls.empty());

  // The character button ends the tutorial and opens the panel.
  TapAndSettle(screen->headerButtons[static_cast<size_t>(EMainButtonType::Character)].Get());
  EXPECT_FALSE(screen->IsTutorial());
  EXPECT_FALSE(screen->objTutorial.Get()->ActiveSelf());
  EXPECT_FALSE(screen->handGuideClick.Get()->IsLooping());
  EXPECT_TRUE(screen->scrollRect.Get()->Enabled());
  for (const auto& button : screen->uiButtons) EXPECT_TRUE(button.Get()->Enabled());
  for (auto type : {EMainButtonType::MoreApp, EMainButtonType::Youtube})
    EXPECT_TRUE(screen->headerButtons[static_cast<size_t>(type)].Get()->Enabled());
  EXPECT_TRUE(screen->objPopUpCharacter.Get()->ActiveSelf());

  // The done-mark stays: the next visit is usable at once.
  Open(GameData::EScene::Main);
  EXPECT_FALSE(Screen()->IsTutorial());
  EXPECT_FALSE(Blocked());
}

TEST_F(MainScreenBehaviourTest, LeavingBeforeTheVeilHasFadedInShowsTheTutorialAgain) {
  Open(GameData::EScene::Main);
  // At 0.7 s the veil is in the middle of its fade from 0.5 s to 1.0 s, so the done-mark has not
  // been written and the next visit has to start over.
  h.RunSeconds(0.7);
  Open(GameData::EScene::Category);
  EXPECT_TRUE(GameData::IsCharacterTutorial());
  Open(GameData::EScene::Main);
  EXPECT_TRUE(Screen()->IsTutorial());
}

TEST_F(MainScreenBehaviourTest, ChoosingACharacterSaysItsNameStoresItAndUpdatesTheHeader) {
  GameData::SetCharacterIndex(0);
  OpenAfterTutorial();
  MainUIController* screen = Screen();
  PopUpCharacter* panel = screen->CharacterPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(screen->objPopUpCharacter.Get()->ActiveSelf());
  screen->HeaderButtonClicked(static_cast<int>(EMainButtonType::Character));
  // The panel counts as animating from the moment it is asked to open; at 0.6 s it has reached
  // full scale.
  EXPECT_TRUE(panel->IsAnimating());
  EXPECT_NE(common::AudioManager::Instance()->FindSound(PopUpCharacter::APPEAR_SOUND), nullptr);
  h.RunSeconds(0.6);
  EXPECT_FALSE(panel->IsAnimating());
  EXPECT_NEAR(panel->objPopUpRoot.Get()->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_TRUE(panel->toggles[0].Get()->IsOn());

  // The character already chosen: its toggle stays on and nothing happens.
  Tap(panel->toggles[0].Get());
  h.RunSeconds(1);
  EXPECT_TRUE(screen->objPopUpCharacter.Get()->ActiveSelf());
  // Choosing the current character again must not play its name, store anything or close the
  // panel.
  EXPECT_EQ(common::AudioManager::Instance()->FindSound("narr_name_moxi"), nullptr);
  EXPECT_EQ(GameData::GetCharacterIndex(), 0);

  // Another one: its name, the stored choice, the panel closing, the new header picture.
  Tap(panel->toggles[2].Get());
  EXPECT_NE(common::AudioManager::Instance()->FindSound("narr_name_vilo"), nullptr);
  EXPECT_EQ(GameData::GetCharacterIndex(), 2);
  // Reads the preference itself, which shows that the choice is saved and not only held in memory.
  EXPECT_EQ(engine::PlayerPrefs::Shared().GetInt(common::Constants::CharacterIndex), 2);
  // The header changes at once, while the panel is still on screen.
  EXPECT_EQ(screen->imgBtnCharacter.Get()->GetSprite(), GameData::SpriteCharacterData[2]->sprMain);
  EXPECT_TRUE(panel->IsAnimating());
  h.RunSeconds(0.4);
  // The panel lingers after the choice: the closing sound is absent at 0.4 s and present at 0.55
  // s, and by 0.95 s the panel is hidden. IsAnimating is already true during the pause, since it
  // is set from the tap on.
  EXPECT_EQ(common::AudioManager::Instance()->FindSound(PopUpCharacter::DISAPPEAR_SOUND), nullptr);
  h.RunSeconds(0.15);
  EXPECT_NE(common::AudioManager::Instance()->FindSound(PopUpCharacter::DISAPPEAR_SOUND), nullptr);
  h.RunSeconds(0.4);
  EXPECT_FALSE(screen->objPopUpCharacter.Get()->ActiveSelf());
  // The hidden panel is left at the small scale of 0.2, not at zero.
  EXPECT_NEAR(panel->objPopUpRoot.Get()->LocalScale().x, 0.2f, 1e-4f);

  // The close button closes it without a change; the panel opens again with the new choice on.
  screen->HeaderButtonClicked(static_cast<int>(EMainButtonType::Character));
  h.RunSeconds(0.6);
  EXPECT_TRUE(panel->toggles[2].Get()->IsOn());
  EXPECT_FALSE(panel->toggles[0].Get()->IsOn());
  TapAndSettle(panel->btnClose.Get());
  h.RunSeconds(1);
  EXPECT_FALSE(screen->objPopUpCharacter.Get()->ActiveSelf());
  EXPECT_EQ(GameData::GetCharacterIndex(), 2);
}

TEST_F(MainScreenBehaviourTest, ThePanelIgnoresOpeningAndClosingWhileItScales) {
  OpenAfterTutorial();
  MainUIController* screen = Screen();
  PopUpCharacter* panel = screen->CharacterPanel();
  screen->HeaderButtonClicked(static_cast<int>(EMainButtonType::Character));
  h.RunSeconds(0.1);
  // Asked to close 0.1 s into the opening, the panel ignores the request and is not closed later
  // either: half a second on, it stands at full scale.
  panel->HidePopUp();
  h.RunSeconds(0.5);
  EXPECT_TRUE(screen->objPopUpCharacter.Get()->ActiveSelf());
  EXPECT_NEAR(panel->objPopUpRoot.Get()->LocalScale().x, 1.0f, 1e-4f);
  panel->HidePopUp();
  h.RunSeconds(0.1);
  // The same rule the other way round: a request to open during the closing is dropped, and the
  // panel ends up hidden.
  panel->ShowPopUp();
  h.RunSeconds(1);
  EXPECT_FALSE(screen->objPopUpCharacter.Get()->ActiveSelf());
}

// The close button completes once per opening: a back key that came while the panel still grew must not
// use that up, or neither the key nor the button would close it afterwards.
TEST_F(MainScreenBehaviourTest, ABackKeyWhileThePanelOpensLeavesItsCloseButtonWorking) {
  OpenAfterTutorial();
  MainUIController* screen = Screen();
  engine::GameObject* shown = screen->objPopUpCharacter.Get();
  auto openWithAnEarlyBack = [&] {
    screen->HeaderButtonClicked(static_cast<int>(EMainButtonType::Character));
    h.RunSeconds(0.1);
    // Comes 0.1 s into the opening, while the panel is still scaling. The 0.6 s that follow let it
    // finish before its state is checked.
    h.BackKey();
    h.RunSeconds(0.6);
    // A failed ASSERT leaves only this lambda; the test itself carries on after the call.
    ASSERT_TRUE(shown->ActiveSelf());
  };
  openWithAnEarlyBack();
  h.BackKey();
  h.RunSeconds(1);
  EXPECT_FALSE(shown->ActiveSelf());

  // The second round closes with the button instead of the key, so both ways are tried after an
  // early back key.
  openWithAnEarlyBack();
  TapAndSettle(screen->CharacterPanel()->btnClose.Get());
  h.RunSeconds(1);
  EXPECT_FALSE(shown->ActiveSelf());
}

// The ways out of the app, each behind the gate.
enum class EWayOut { MoreApp, Youtube, Privacy, Gdpr, EventButton, AppButton };

// Runs one scenario per way out. Arrive brings up the place where the button is, Press taps it,
// and Expected names what the platform should then have been asked.
class GatedActionTest : public MainScreenBehaviourTest, public ::testing::WithParamInterface<EWayOut> {
 protected:
  void Arrive() {
    const EWayOut way = GetParam();
    // Only the list that belongs to the way under test is filled. For the other ways both lists
    // are empty, so no popup of the chain covers the button to be pressed.
    const json events =
        way == EWayOut::EventButton
            ? json::array({Event("winter_festival", "winter_festival.png", "Join the festival")})
            : json::array();
    const json apps = way == EWayOut::AppButton
                          ? json::array({App("com.vornik.starpiano", "Star Piano", "star_piano.png")})
                          : json::array();
    // Set before the settings popup opens, because the popup shows its GDPR button only when the
    // platform reports it as required.
    RecordingBridge::gdprRequired = true;
    StartServerWith(Record(events, apps));
    OpenAfterTutorial();
    if (way == EWayOut::EventButton) {
      ASSERT_NE(WaitFor<popup::Affiliate>(), nullptr);
    }
    if (way == EWayOut::AppButton) {
      ASSERT_NE(WaitFor<popup::Advertisement>(), nullptr);
    }
    if (way == EWayOut::Privacy || way == EWayOut::Gdpr) {
      TapAndSettle(Screen()->headerButtons[static_cast<size_t>(EMainButtonType::Option)].Get());
      popup::Setting* setting = TopAs<popup::Setting>();
      ASSERT_NE(setting, nullptr);
      // Press goes through SettingPopUp(), so it has to be the same popup that is foremost here.
      EXPECT_EQ(Screen()->SettingPopUp(), setting);
    }
    h.RunSeconds(0.5);
  }
  // Presses the button of the way out.
  void Press() {
    // The promotional ways need their popup to be foremost, as the result of TopAs is used
    // unchecked. It must therefore also be back on top before the second press.
    switch (GetParam()) {
      case EWayOut::MoreApp:
        TapAndSettle(Screen()->headerButtons[static_cast<size_t>(EMainButtonType::MoreApp)].Get());
        break;
      case EWayOut::Youtube:
        TapAndSettle(Screen()->headerButtons[static_cast<size_t>(EMainButtonType::Youtube)].Get());
        break;
      case EWayOut::Privacy:
        TapAndSettle(Screen()->SettingPopUp()->privacyButton.Get());
        break;
      case EWayOut::Gdpr:
        TapAndSettle(Screen()->SettingPopUp()->gdprSettingButton.Get());
        break;
      case EWayOut::EventButton:
        TapAndSettle(TopAs<popup::Affiliate>()->confirmButton.Get());
        break;
      case EWayOut::AppButton:
        TapAndSettle(TopAs<popup::Advertisement>()->confirmButton.Get());
        break;
    }
  }
  // What the platform was asked once the way out was taken.
  std::vector<std::string> Expected() const {
    switch (GetParam()) {
      case EWayOut::MoreApp:
        return {"MoreApp com.vornik.bubblezoo"};
      case EWayOut::Youtube:
        return {"ShowYoutube " + Base() + "/static/pages/channel.html"};
      case EWayOut::Privacy:
        return {"OpenWebView " + common::Constants::PrivacyUrl()};
      case EWayOut::Gdpr:
        return {"GdprSetting"};
      case EWayOut::EventButton:
        // An event's link does not go through the bridge but through the application's
        // open-address handler, so the test looks for it in opened.
        return {};
      case EWayOut::AppButton:
        return {"ShowAppPage com.vornik.starpiano"};
    }
    return {};
  }
  std::string Taken() const {
    return RecordingBridge::calls.empty() ? (opened.empty() ? "" : "OpenURL " + opened.back())
                                          : RecordingBridge::calls.back();
  }
};

std::string WayOutName(const ::testing::TestParamInfo<EWayOut>& info) {
  // Indexed by the enumerator's value, so the order has to follow EWayOut. The names become part
  // of the test names.
  const char* names[] = {"MoreApp", "Youtube", "Privacy", "Gdpr", "EventButton", "AppButton"};
  return names[static_cast<int>(info.param)];
}

TEST_P(GatedActionTest, OpensOnlyOnceTheGateIsPassed) {
  Arrive();
  const EWayOut way = GetParam();
  Press();
  ASSERT_NE(TopAs<popup::Kidslock>(), nullptr);
  EXPECT_TRUE(RecordingBridge::calls.empty());
  EXPECT_TRUE(opened.empty());
  // Whatever the gate covers is hidden while it is open (no second close button beside its own).
  h.RunFrames(1);
  engine::Transform* root = popup::PopupManager::Instance()->PopupRoot();
  for (int i = 0; i < root->ChildCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->GetGameObject();
    // Only the gate itself may be active among the popups under the shared root.
    if (child != TopAs<popup::Kidslock>()->GetGameObject()) {
      EXPECT_FALSE(child->ActiveSelf()) << child->Name();
    }
  }

  // Closing the gate takes nothing.
  CloseTop();
  h.RunSeconds(0.5);
  EXPECT_EQ(TopAs<popup::Kidslock>(), nullptr);
  EXPECT_TRUE(RecordingBridge::calls.empty());
  EXPECT_TRUE(opened.empty());
  // The two header buttons sit on the screen itself, so no popup waits behind their gate. The
  // other four were pressed on a popup, which has to come back.
  if (way != EWayOut::MoreApp && way != EWayOut::Youtube) {
    ASSERT_NE(Top(), nullptr) << "the popup the gate stood in front of is back";
  }

  // A button takes one press a second, so the second attempt has to wait before it counts.
  h.RunSeconds(1);
  Press();
  PassGate();
  // Compares the whole list, so a request made twice, or one left over from the cancelled attempt,
  // would fail here.
  EXPECT_EQ(RecordingBridge::calls, Expected());
  if (way == EWayOut::EventButton) {
    EXPECT_EQ(opened, std::vector<std::string>{Base() + "/static/pages/winter_festival.html"});
  } else {
    EXPECT_TRUE(opened.empty());
  }

  // The promotional popups close with their action and log the click once, after the gate.
  if (way == EWayOut::EventButton) {
    // Exactly one show and one click, oldest first. A click logged on the first press, when the
    // gate was closed again, would make it three.
    const json forms = FormsOnce(server::ServerManager::EVENT_PATH, 2);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(Field(forms[0], "type"), "show");
    EXPECT_EQ(Field(forms[1], "type"), "click");
    EXPECT_EQ(Field(forms[1], "event_name"), "winter_festival");
  }
  if (way == EWayOut::AppButton) {
    const json forms = FormsOnce(server::ServerManager::CLICK_PATH, 1);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(Field(forms[0], "click_package"), "com.vornik.starpiano");
    EXPECT_EQ(Field(forms[0], "popup"), "1");
  }
  if (way == EWayOut::EventButton || way == EWayOut::AppButton) {
    h.RunSeconds(0.5);
    // Taking the offer also closes its popup, which was the last of the chain, so the overlay goes
    // as well.
    EXPECT_EQ(Top(), nullptr);
    EXPECT_FALSE(Blocked());
  }
  // The settings stay open after their links.
  if (way == EWayOut::Privacy || way == EWayOut::Gdpr) {
    EXPECT_NE(TopAs<popup::Setting>(), nullptr);
  }
}

// The ways are listed by hand: a new enumerator is tested only once it is added here, and it needs
// its entry in WayOutName too.
INSTANTIATE_TEST_SUITE_P(WaysOut, GatedActionTest,
                         ::testing::Values(EWayOut::MoreApp, EWayOut::Youtube, EWayOut::Privacy,
                                           EWayOut::Gdpr, EWayOut::EventButton, EWayOut::AppButton),
                         WayOutName);

TEST_F(MainScreenBehaviourTest, TheSettingsShowGdprOnlyWhenRequiredAndToggleVibration) {
  for (bool required : {false, true}) {
    SCOPED_TRACE(required);
    // The flag is set before the popup is opened, since the GDPR row is shown or hidden according
    // to it.
    RecordingBridge::gdprRequired = required;
    OpenAfterTutorial();
    Screen()->HeaderButtonClicked(static_cast<int>(EMainButtonType::Option));
    popup::Setting* setting = TopAs<popup::Setting>();
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->trackNumber, 0);
    EXPECT_TRUE(setting->canRewind);
    EXPECT_EQ(setting->GdprSettingButtonRoot.Get()->ActiveSelf(), required);
    EXPECT_EQ(setting->privacyText.Get()->GetText(), "Privacy Policy");
    EXPECT_EQ(setting->vibratorText.Get()->GetText(), "Vibration");
    h.RunSeconds(0.5);
    EXPECT_TRUE(GameData::IsVibratorOn());
    TapAndSettle(setting->vibratorButton.Get());
    EXPECT_FALSE(GameData::IsVibratorOn());
    // The preference is read directly to show that the switch is stored, with 0 for off.
    EXPECT_EQ(engine::PlayerPrefs::Shared().GetInt(common::Constants::VibratorKey), 0);
    // A button takes one press a second.
    h.RunSeconds(1);
    // The second press also turns vibration on again, which the next round expects at its start.
    TapAndSettle(setting->vibratorButton.Get());
    EXPECT_TRUE(GameData::IsVibratorOn());
    EXPECT_EQ(TopAs<popup::Setting>(), setting);
    CloseTop();
  }
}

TEST_F(MainScreenBehaviourTest, TheGameButtonsOpenTheirScenesWithTheirGameKind) {
  struct Case {
    size_t button;
    GameData::EGameType type;
    GameData::EScene scene;
  };
  // Spot the difference goes to the mode screen first, while the other two lead straight to the
  // categories.
  for (const Case& c : {Case{0, GameData::EGameType::WrongPicture, GameData::EScene::VSMode},
                        Case{1, GameData::EGameType::SketchBook, GameData::EScene::Category},
                        Case{2, GameData::EGameType::JigsawPuzzle, GameData::EScene::Category}}) {
    SCOPED_TRACE(c.button);
    // Reset in each round so that the types of the first and third buttons can only come from the
    // press.
    GameData::GameType = GameData::EGameType::SketchBook;
    GameData::DoneWrongPicModeTutorial();
    OpenAfterTutorial();
    TapAndSettle(Screen()->uiButtons[c.button].Get());
    h.RunFrames(3);
    EXPECT_EQ(ActiveScene(), GameData::SceneName(c.scene));
    EXPECT_EQ(GameData::GameType, c.type);
  }
}

TEST_F(MainScreenBehaviourTest, AGameButtonOffTheNetworkShowsTheInternetErrorInstead) {
  engine::Settings::Global().SetBool(startup::NetworkReachability::ASSUME_ONLINE_SETTING, false);
  // Turning the setting off does not make the machine offline; it only stops the game from
  // assuming a connection. The real state is therefore read first, and the test expects the result
  // that fits it.
  const bool online = startup::NetworkReachability::IsReachable();
  OpenAfterTutorial();
  TapAndSettle(Screen()->uiButtons[2].Get());
  h.RunFrames(3);
  if (online) {
    EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Category));
  } else {
    EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Main));
    EXPECT_NE(TopAs<popup::Exception>(), nullptr);
  }
}

TEST_F(MainScreenBehaviourTest, AMissingMenuIsLoggedAndOpensNothing) {
  OpenAfterTutorial();
  // Has to exist before the call, as it collects what is logged while it is alive.
  engine::LogCapture capture;
  Screen()->OnClickedMainButton(nullptr);
  h.RunFrames(3);
  EXPECT_TRUE(capture.Contains("Error : MainUIController > UIButton Data is NULL"));
  EXPECT_EQ(ActiveScene(), GameData::SceneName(GameData::EScene::Main));
}

TEST_F(MainScreenBehaviourTest, BackAsksBeforeQuittingAndItsExitButtonKeepsPlaying) {
  OpenAfterTutorial();
  TapAndSettle(Screen()->btnBack.Get());
  popup::SimpleOneButton* question = TopAs<popup::SimpleOneButton>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->titleText.Get()->GetText(), "Time to stop playing for today?");
  EXPECT_FALSE(question->canRewind);
  CloseTop();
  EXPECT_EQ(Top(), nullptr);
  EXPECT_FALSE(h.GetEngine().IsQuitRequested());

  h.RunSeconds(1);
  TapAndSettle(Screen()->btnBack.Get());
  // The first question has been closed, so the pointer is fetched again and not reused.
  question = TopAs<popup::SimpleOneButton>();
  ASSERT_NE(question, nullptr);
  question->confirmButton.Get()->OnComplete();
  // Checked without running a frame: confirming sets the quit request at once.
  EXPECT_TRUE(h.GetEngine().IsQuitRequested());
}

}  // namespace
}  // namespace tulvi::game::menu
