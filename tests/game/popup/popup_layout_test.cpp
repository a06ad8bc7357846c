// Panels growing around their texts: the measures of each kind's layout rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/affiliate.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_layout.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"
#include "game/scenes/kit/look.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::RectTransform;
using engine::Vector2;
using testing::PopupTest;

// Goes through the layout code's own lookup, so the tests measure the very rect that the layout
// resolves for a component.
RectTransform* RectOf(const engine::Component* c) {
  return PopupLayout::RectOf(c);
}

// Distance from the panel's bottom edge to the bottom of a button anchored at the panel's centre.
float BottomGap(const RectTransform* panel, const RectTransform* button) {
  // The button's y counts from the panel's centre, so half its height leads down to its bottom
  // edge and half the panel's height moves the origin to the panel's bottom. With a panel 400 high
  // and a button 100 high at y -97, the gap is (-97 - 50) + 200 = 53.
  return (button->AnchoredPosition().y - button->Size().y * 0.5f) + panel->Size().y * 0.5f;
}

class PopupLayoutTest : public PopupTest {};

TEST_F(PopupLayoutTest, ALongButtonCaptionStaysOnOneLineOfBoundedWidth) {
  // The repeated phrase has 18 characters, so the loop stops after 12 rounds with a caption of
  // 216.
  std::string caption;
  while (caption.size() < 200) caption += "Join the festival ";
  for (bool longCaption : {false, true}) {
    Affiliate* popup =
        Manager().Extension().CreateAffiliateOrNull(nullptr, longCaption ? caption : "Go", nullptr);
    ASSERT_NE(popup, nullptr);
    // Half a second outlasts the 0.25 s opening animation, so the sizes are read from a popup at
    // rest.
    h.RunSeconds(0.5);
    const Vector2 button = RectOf(popup->confirmButton.Get())->Size();
    const Vector2 label = RectOf(popup->confirmText.Get())->Size();
    EXPECT_EQ(popup->confirmText->LineCount(), 1);
    if (longCaption) {
      // The long label must reach the limit exactly; a mere upper bound would also pass for a
      // label squeezed too narrow.
      EXPECT_FLOAT_EQ(label.x, scenes::kit::BUTTON_LABEL_MAX_WIDTH);
    } else {
      EXPECT_LT(label.x, 100.0f);  // a short caption keeps its own width
    }
    // The button takes its width from the label, so the limit on the label bounds the button as
    // well.
    EXPECT_FLOAT_EQ(button.x, label.x + PopupLayout::BUTTON_LABEL_PADDING);
    EXPECT_FLOAT_EQ(button.y, scenes::kit::BUTTON_HEIGHT);
    // The popup is gone once the next frame has run, so its raw pointer must not be used past this
    // point.
    Manager().DestroyPopup();
    h.RunFrames(1);
  }
}

TEST_F(PopupLayoutTest, AFiveLineTitleGrowsThePanelByExactlyItsExtraHeight) {
  // Holds plain copies of the measures, because each popup is already destroyed when the two
  // titles are compared.
  struct Measured {
    Vector2 panel, title, button, label;
    float buttonY = 0, titleY = 0, gap = 0;
  };
  // Opens, measures and closes one popup per call, so the second title is laid out under the same
  // conditions as the first.
  auto measure = [&](const std::string& title) {
    engine::Ref<SimpleOneButton> popup = Manager().Extension().CreateNotificationOrNull(title, "OK", nullptr);
    h.RunSeconds(0.5);
    Measured m;
    m.panel = RectOf(popup->backgroundImage.Get())->Size();
    m.title = RectOf(popup->titleText.Get())->Size();
    m.button = RectOf(popup->confirmButton.Get())->Size();
    m.label = RectOf(popup->confirmText.Get())->Size();
    m.buttonY = RectOf(popup->confirmButton.Get())->AnchoredPosition().y;
    m.titleY = RectOf(popup->titleText.Get())->AnchoredPosition().y;
    m.gap = BottomGap(RectOf(popup->backgroundImage.Get()), RectOf(popup->confirmButton.Get()));
    Manager().DestroyPopup();
    h.RunFrames(1);
    return m;
  };
  const Measured one = measure("One line");
  const Measured five = measure("One line\nTwo\nThree\nFour\nFive");

  // The factor is 4 and not 5 because line spacing need not make five lines exactly five times as
  // high as one.
  EXPECT_GT(five.title.y, one.title.y * 4);
  // Equal growth means that every other part of the panel's height stays constant whatever the
  // title.
  EXPECT_FLOAT_EQ(five.panel.y - one.panel.y, five.title.y - one.title.y);
  for (const Measured& m : {one, five}) {
    EXPECT_FLOAT_EQ(m.panel.x, m.title.x + 260);
    // The 162 is 67 above the title, 42 between title and button, and 53 below the button.
    EXPECT_FLOAT_EQ(m.panel.y, m.title.y + m.button.y + 162);
    EXPECT_FLOAT_EQ(m.titleY, -67);
    EXPECT_FLOAT_EQ(m.gap, 53);
    // The same 53 gap seen from the panel's centre: a panel 400 high with a button 100 high puts
    // the button at -(200 - 50 - 53) = -97.
    EXPECT_FLOAT_EQ(m.buttonY, -(m.panel.y * 0.5f - m.button.y * 0.5f - 53));
    EXPECT_FLOAT_EQ(m.button.x, m.label.x + 160);
  }
}

TEST_F(PopupLayoutTest, ALongerLabelWidensTheButton) {
  engine::Ref<SimpleOneButton> shortLabel =
      Manager().Extension().CreateNotificationOrNull("Hi", "OK", nullptr);
  engine::Ref<SimpleOneButton> longLabel =
      Manager().Extension().CreateNotificationOrNull("Hi", "Open the store page", nullptr);
  h.RunSeconds(0.5);
  const float shortWidth = RectOf(shortLabel->confirmButton.Get())->Size().x;
  const float longWidth = RectOf(longLabel->confirmButton.Get())->Size().x;
  // The margin of 100 keeps a small rounding difference from passing as growth.
  EXPECT_GT(longWidth, shortWidth + 100);
  EXPECT_FLOAT_EQ(longWidth, RectOf(longLabel->confirmText.Get())->Size().x + 160);
}

TEST_F(PopupLayoutTest, ALongTitleWrapsInsteadOfOutgrowingTheScreen) {
  engine::Ref<SimpleOneButton> popup = Manager().Extension().CreateNotificationOrNull(
      "This message is far too long to stand on one line of a popup on a phone held sideways, so it wraps",
      "OK", nullptr);
  h.RunSeconds(0.5);
  const Vector2 title = RectOf(popup->titleText.Get())->Size();
  // With the 260 of side padding that the title tests expect, a title at this limit gives a panel
  // 1020 wide, well within the 1280 checked below.
  EXPECT_LE(title.x, 760.0f);
  // More than one line shows that the width was kept by wrapping and not by cutting the message.
  EXPECT_GT(popup->titleText->LineCount(), 1);
  EXPECT_LE(RectOf(popup->backgroundImage.Get())->Size().x, 1280.0f);
}

TEST_F(PopupLayoutTest, TheIconPushesTheTitleDownInExceptionAndHome) {
  engine::Ref<Exception> exception =
      Manager().Extension().CreateServiceExceptionOrNull("Closed\nfor now", "OK", nullptr);
  engine::Ref<Home> home =
      Manager().Extension().CreateHomeOrNull("Go home?", "Your drawing stays", "OK", nullptr);
  h.RunSeconds(0.5);

  {
    const Vector2 panel = RectOf(exception->backgroundImage.Get())->Size();
    const Vector2 title = RectOf(exception->titleText.Get())->Size();
    const float iconH = RectOf(exception->titleImage.Get())->Size().y;
    const float b = RectOf(exception->confirmButton.Get())->Size().y;
    // Without this check the sums below would still hold for an icon of height 0, and a missing
    // icon would go unnoticed.
    EXPECT_GT(iconH, 0);
    EXPECT_FLOAT_EQ(panel.x, title.x + 260);
    // The 204 is 67 above the icon, 42 between icon and title, 42 between title and button, and 53
    // below the button.
    EXPECT_FLOAT_EQ(panel.y, title.y + iconH + 204 + b);
    EXPECT_FLOAT_EQ(RectOf(exception->titleImage.Get())->AnchoredPosition().y, -67);
    // The title starts below the top margin, the icon and one gap: 67 + 42 = 109, plus the icon's
    // height.
    EXPECT_FLOAT_EQ(RectOf(exception->titleText.Get())->AnchoredPosition().y, -109 - iconH);
    EXPECT_FLOAT_EQ(
        BottomGap(RectOf(exception->backgroundImage.Get()), RectOf(exception->confirmButton.Get())), 53);
  }
  {
    const Vector2 panel = RectOf(home->backgroundImage.Get())->Size();
    const Vector2 title = RectOf(home->titleText.Get())->Size();
    const Vector2 sub = RectOf(home->subTitleText.Get())->Size();
    const float iconH = RectOf(home->titleImage.Get())->Size().y;
    const float b = RectOf(home->confirmButton.Get())->Size().y;
    const float titleY = -109 - iconH;
    EXPECT_FLOAT_EQ(panel.x, title.x + 260);
    // Home follows the rule of the exception panel and adds the subtitle's height and the interval
    // that separates it from the title.
    EXPECT_FLOAT_EQ(panel.y, title.y + iconH + 204 + home->textInterval + sub.y + b);
    EXPECT_FLOAT_EQ(RectOf(home->titleText.Get())->AnchoredPosition().y, titleY);
    // The subtitle hangs from the title's bottom edge. With an icon of 100, a title of 60 and an
    // interval of 20, the title is at -209 and the subtitle at -209 - 60 - 20 = -289.
    EXPECT_FLOAT_EQ(RectOf(home->subTitleText.Get())->AnchoredPosition().y,
                    titleY - title.y - home->textInterval);
    EXPECT_FLOAT_EQ(BottomGap(RectOf(home->backgroundImage.Get()), RectOf(home->confirmButton.Get())), 53);
  }
}

TEST_F(PopupLayoutTest, TheGatePanelHoldsTheQuestionAboveTheCircles) {
  Kidslock* gate =
      Manager().Extension().CreateKidslockOrNull("Q {0} {1} {2}\nsecond line", "Y", "G", "B", nullptr);
  engine::Ref<Kidslock> ref(gate);
  h.RunSeconds(0.5);
  const Vector2 panel = RectOf(ref->backgroundImage.Get())->Size();
  const Vector2 title = RectOf(ref->titleText.Get())->Size();
  // The row of circles stands where other panels have their confirm button, so its height takes
  // the button's place in the sum.
  const float row = ref->buttonsRect->Size().y;
  EXPECT_FLOAT_EQ(panel.x, title.x + 130 + 130);
  EXPECT_FLOAT_EQ(panel.y, title.y + 67 + 42 + row + 53);
  EXPECT_FLOAT_EQ(RectOf(ref->titleText.Get())->AnchoredPosition().y, -67);
  // Top margin, title and gap add up to the row's offset, so a title of 80 puts the row at -67 -
  // 80 - 42 = -189.
  EXPECT_FLOAT_EQ(ref->buttonsRect->AnchoredPosition().y, -67 - title.y - 42);
}

TEST_F(PopupLayoutTest, TheSettingsPanelShrinksWhenTheConsentButtonIsHidden) {
  engine::Ref<Setting> setting = Manager().Extension().CreateSettingOrNull(
      "Privacy", "Vibration", "GDPR", nullptr, nullptr, nullptr, {.track = 0, .canRewind = true});
  h.RunSeconds(0.5);
  const Vector2 withGdpr = RectOf(setting->backgroundImage.Get())->Size();
  const Vector2 column = setting->buttonsRectTr->Size();
  EXPECT_FLOAT_EQ(withGdpr.x, column.x + 46 + 46);
  // The panel's height is the button column plus fixed margins of 104 and 88, so hiding a button
  // can only shrink it through the column.
  EXPECT_FLOAT_EQ(withGdpr.y, column.y + 104 + 88);

  setting->GdprSettingButtonSetActive(false);
  // The new sizes are read after two more frames, which gives the layout time to follow the hidden
  // button.
  h.RunFrames(2);
  const Vector2 without = RectOf(setting->backgroundImage.Get())->Size();
  EXPECT_FLOAT_EQ(without.y, setting->buttonsRectTr->Size().y + 104 + 88);
  // The height rule above would also hold if the column had kept its old height, so the loss of
  // more than 100 is checked separately.
  EXPECT_LT(without.y, withGdpr.y - 100);
}

}  // namespace
}  // namespace tulvi::game::popup
