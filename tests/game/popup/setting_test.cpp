// The settings panel: the vibration pictures and the vibration itself, and the parental gate in front of
// the privacy-policy and consent buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_extension.h"
#include "game/popup/setting.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using common::GameData;
using engine::LogCapture;
using engine::Ref;
using engine::Resources;
using engine::Sprite;
using testing::PopupTest;

// Opens a settings popup through the popup extension, taps its buttons in simulated time and reads
// back the pictures, the stored vibration option and the foremost popup. The callbacks handed over
// at opening append their names to one list in the fixture, which tells a tap that merely opened
// the gate from one that ran the action. A gated button goes from the tap to the gate on top, then
// through the colour order or the exit back to the settings. Vibration itself is recognised by
// this text in the captured log.
constexpr const char* VIBRATED = "DummyNativeManager - VibratorEffect";

class SettingTest : public PopupTest {
 protected:
  // The settings can rewind on track 0, so a later popup of that track hides them and its closing
  // shows them again; without rewind they would be closed along with it.
  Setting* Open() {
    Setting* setting = Manager().Extension().CreateSettingOrNull(
        "Privacy Policy", "Vibration", "GDPR", [this](PopupBase*) { calls.push_back("privacy"); },
        [this](PopupBase* p) {
          calls.push_back("vibration");
          // The option has to flip before the pictures are refreshed: the next call gets the same
          // true for both directions, so on or off can come only from the stored option.
          GameData::ChangeVibratorOption();
          dynamic_cast<Setting*>(p)->ChangeVibratorSprite(true);
        },
        [this](PopupBase*) { calls.push_back("gdpr"); }, {.track = 0, .canRewind = true});
    h.RunSeconds(0.5);
    return setting;
  }
  // Sprites are compared by address, so the checks rely on a second load of the same path giving
  // the same sprite object.
  static const Sprite* ButtonSprite(const Ref<Setting>& s) {
    return s->vibratorButton->GetGameObject()->GetComponent<engine::Image>()->GetSprite().get();
  }
  static const Sprite* IconSprite(const Ref<Setting>& s) { return s->vibratorImage->GetSprite().get(); }
  // Null both when no popup is open and when the foremost one is of another type.
  Kidslock* Gate() { return dynamic_cast<Kidslock*>(Manager().Top()); }
  // Touches the circles in the order the gate itself reports. A failed ASSERT leaves only this
  // helper, so callers assert beforehand that the gate is there.
  void PassGate() {
    Ref<Kidslock> gate = Gate();
    ASSERT_TRUE(gate);
    h.RunSeconds(0.5);
    for (int colour : gate->CorrectList()) {
      common::UIButton* circle = colour == 0   ? gate->circle1Button.Get()
                                 : colour == 1 ? gate->circle2Button.Get()
                                               : gate->circle3Button.Get();
      // The pause comes before each tap, the first included, so the first circle is touched about
      // 0.5 + 1.05 = 1.55 seconds after the helper starts.
      h.RunSeconds(1.05);
      Tap(circle);
    }
    h.RunFrames(1);
  }

  std::vector<std::string> calls;
};

TEST_F(SettingTest, TheBuilderFillsTheButtonsAndShowsTheStoredOptionWithoutVibrating) {
  // Capturing starts before the panel opens, otherwise a vibration during opening would go unseen.
  LogCapture log;
  Ref<Setting> setting = Open();
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->vibratorText->GetText(), "Vibration");
  EXPECT_EQ(setting->privacyText->GetText(), "Privacy Policy");
  EXPECT_EQ(setting->gdprSettingText->GetText(), "GDPR");
  EXPECT_EQ(setting->privacyImage->GetSprite(), Resources::Load<Sprite>(PopupExtension::PRIVACY_POLICY_PATH));
  // The "on" pictures expected below hold only if the stored option starts as on.
  ASSERT_TRUE(GameData::IsVibratorOn());
  EXPECT_EQ(IconSprite(setting), Resources::Load<Sprite>(Setting::VIBRATION_ON_ICON).get());
  EXPECT_EQ(ButtonSprite(setting), Resources::Load<Sprite>(Setting::BUTTON_ON).get());
  EXPECT_FALSE(log.Contains(VIBRATED));
}

TEST_F(SettingTest, TheVibrationButtonSwitchesThePicturesAndVibratesOnlyWhenTurnedOn) {
  Ref<Setting> setting = Open();
  {
    LogCapture log;
    TapAndSettle(setting->vibratorButton.Get());
    EXPECT_FALSE(GameData::IsVibratorOn());
    EXPECT_EQ(IconSprite(setting), Resources::Load<Sprite>(Setting::VIBRATION_OFF_ICON).get());
    EXPECT_EQ(ButtonSprite(setting), Resources::Load<Sprite>(Setting::BUTTON_OFF).get());
    EXPECT_FALSE(log.Contains(VIBRATED));
  }
  {
    // A fresh capture for the second tap, so the count of 1 belongs to turning the option on
    // alone.
    LogCapture log;
    h.RunSeconds(1);
    TapAndSettle(setting->vibratorButton.Get());
    EXPECT_TRUE(GameData::IsVibratorOn());
    EXPECT_EQ(IconSprite(setting), Resources::Load<Sprite>(Setting::VIBRATION_ON_ICON).get());
    EXPECT_EQ(ButtonSprite(setting), Resources::Load<Sprite>(Setting::BUTTON_ON).get());
    EXPECT_EQ(log.Count(VIBRATED), 1);
  }
  // The callback runs on both taps, also on the one that does not vibrate.
  EXPECT_EQ(calls, (std::vector<std::string>{"vibration", "vibration"}));
  EXPECT_TRUE(setting);
}

TEST_F(SettingTest, ThePrivacyAndConsentButtonsOpenTheGateAndActOnlyOnceItIsPassed) {
  struct Case {
    const char* name;
    Ref<common::UIButton> Setting::*button;
  };
  for (const Case& c :
       {Case{"privacy", &Setting::privacyButton}, Case{"gdpr", &Setting::gdprSettingButton}}) {
    SCOPED_TRACE(c.name);
    // The list outlives a round of the loop; uncleared, the second round would end with "privacy"
    // and "gdpr" instead of "gdpr" alone.
    calls.clear();
    Ref<Setting> setting = Open();
    TapAndSettle(((*setting).*c.button).Get());
    ASSERT_NE(Gate(), nullptr);
    EXPECT_TRUE(calls.empty());
    // The gate shares the settings' track, so the settings wait hidden behind it.
    EXPECT_FALSE(setting->GetGameObject()->ActiveSelf());

    PassGate();
    EXPECT_EQ(calls, std::vector<std::string>{c.name});
    EXPECT_EQ(Manager().Top(), setting.Get());
    EXPECT_TRUE(setting->GetGameObject()->ActiveSelf());
    // Closes the settings so that the next round opens its own on an empty stack.
    Manager().DestroyPopup();
    h.RunFrames(1);
  }
}

TEST_F(SettingTest, ClosingTheGateLeavesTheSettingsOpenAndDoesNothing) {
  Ref<Setting> setting = Open();
  TapAndSettle(setting->privacyButton.Get());
  Ref<Kidslock> gate = Gate();
  ASSERT_TRUE(gate);
  h.RunSeconds(0.5);
  TapAndSettle(gate->exitButton.Get());
  h.RunFrames(1);
  // The Ref turns false once the gate is destroyed, which shows that it was closed and not just
  // hidden.
  EXPECT_FALSE(gate);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Manager().Top(), setting.Get());
  EXPECT_TRUE(setting->GetGameObject()->ActiveSelf());
}

// The gate in front of settings off any track hides them meanwhile (their buttons would show around it)
// and shows them again when it goes.
TEST_F(SettingTest, SettingsOffAnyTrackKeepTheGateInFrontOfThem) {
  Ref<Setting> setting = Manager().Extension().CreateSettingOrNull(
      "P", "V", "G", [this](PopupBase*) { calls.push_back("privacy"); }, nullptr, nullptr, {.track = 0});
  h.RunSeconds(0.5);
  TapAndSettle(setting->privacyButton.Get());
  ASSERT_NE(Gate(), nullptr);
  EXPECT_FALSE(setting->GetGameObject()->ActiveSelf());
  PassGate();
  EXPECT_EQ(calls, std::vector<std::string>{"privacy"});
  ASSERT_TRUE(setting);
  EXPECT_TRUE(setting->GetGameObject()->ActiveSelf());
}

TEST_F(SettingTest, TheConsentButtonShowsOnlyWhenAsked) {
  Ref<Setting> setting = Open();
  // Switching off first and then on makes the test independent of the state the panel opens in.
  setting->GdprSettingButtonSetActive(false);
  EXPECT_FALSE(setting->GdprSettingButtonRoot->ActiveSelf());
  setting->GdprSettingButtonSetActive(true);
  EXPECT_TRUE(setting->GdprSettingButtonRoot->ActiveSelf());
}

}  // namespace
}  // namespace tulvi::game::popup
