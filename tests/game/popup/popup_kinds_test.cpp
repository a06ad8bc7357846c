// The popup kinds' own parts: the warnings for parts a kind lacks, pictures, the exit button's hiding, the
// consent notice's links, and the kinds without a registered template (stars, text box, four pictures).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/key_code.h"
#include "engine/io/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "game/common/ui_button.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/popup/define.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/image4_button.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_layout.h"
#include "game/popup/privacy_policy.h"
#include "game/popup/review_input.h"
#include "game/popup/review_star.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"
#include "game/scenes/popup/templates.h"
#include "tests/game/popup/gate_answer.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::LogCapture;
using engine::Ref;
using engine::Resources;
using engine::Sprite;
using engine::Vector2;
using testing::PopupTest;

// Most kinds here come from the popup manager or its extension, which also fills in their texts
// and pictures. The stars, the text box and the four pictures have no registered template, so
// Place builds them straight into the popup layer, and the test sets up their parts itself.
class PopupKindsTest : public PopupTest {
 protected:
  // A kind the manager does not create, placed in the popup layer by a screen of its own.
  template <class T>
  T* Place(engine::GameObject* (*build)(engine::Transform*)) {
    // The panel is created first because the popup is instantiated under the manager's popup root.
    Manager().CreatePanel();
    engine::Templates::Register("Tests/Popup", build);
    engine::GameObject* object = engine::Templates::Instantiate("Tests/Popup", Manager().PopupRoot());
    // The name is borrowed for this one object only. Removing it right away leaves it free for the
    // next kind, whose build function differs.
    engine::Templates::Unregister("Tests/Popup");
    // Gives null when nothing was built or the object lacks the component, so callers assert the
    // result.
    return object ? object->GetComponent<T>() : nullptr;
  }
};

TEST_F(PopupKindsTest, AskingAKindForAPartItLacksWarnsWithItsNameAndThePart) {
  using Op = std::function<void(PopupBase*)>;
  // Each operation calls one setter through the base class, as code that does not know the kind
  // would. The values do not matter, only whether the kind accepts the call.
  const Op title = [](PopupBase* p) { p->SetTitleText("t"); };
  const Op subTitle = [](PopupBase* p) { p->SetSubTitleText("s"); };
  const Op sprite = [](PopupBase* p) { p->SetSprite(nullptr); };
  const Op button1 = [](PopupBase* p) { p->AddListenerButton1([](PopupBase*) {}); };
  const Op button2 = [](PopupBase* p) { p->AddListenerButton2([](PopupBase*) {}); };
  const Op button3 = [](PopupBase* p) { p->AddListenerButton3([](PopupBase*) {}); };
  const Op button4 = [](PopupBase* p) { p->AddListenerButton4([](PopupBase*) {}); };
  const Op text1 = [](PopupBase* p) { p->SetButton1Text("1"); };
  const Op text2 = [](PopupBase* p) { p->SetButton2Text("2"); };
  const Op text3 = [](PopupBase* p) { p->SetButton3Text("3"); };
  const Op text4 = [](PopupBase* p) { p->SetButton4Text("4"); };
  const Op exit = [](PopupBase* p) { p->SetExitButton([](PopupBase*) {}); };
  struct Case {
    EType type;
    const char* name;
    Op op;
    const char* warning;  // null: the kind has the part
  };
  // A sample of each kind's setters, both refused and accepted. Kidslock refuses SetTitleText
  // although it has a titleText, because its title is made from the question and the colour names.
  const Case cases[] = {
      {EType::SimpleOneButton, "SimpleOneButton", subTitle, "{} 은 SubTitleText를 지정할 수 없습니다."},
      {EType::SimpleOneButton, "SimpleOneButton", sprite, "{} 은 Sprite를 지정할 수 없습니다."},
      {EType::SimpleOneButton, "SimpleOneButton", button2, "{} 은 Button2 Callback을를 지정할 수 없습니다."},
      {EType::SimpleOneButton, "SimpleOneButton", text3, "{} 은 Button3Text를 지정할 수 없습니다."},
      {EType::SimpleOneButton, "SimpleOneButton", title, nullptr},
      {EType::SimpleOneButton, "SimpleOneButton", button1, nullptr},
      {EType::SimpleOneButton, "SimpleOneButton", exit, nullptr},
      {EType::Exception, "Exception", subTitle, "{} 은 SubTitleText를 지정할 수 없습니다."},
      {EType::Exception, "Exception", sprite, nullptr},
      {EType::Advertisement, "Advertisement", title, "{} 은 TitleText를 지정할 수 없습니다."},
      {EType::Advertisement, "Advertisement", text2, "{} 은 Button2Text를 지정할 수 없습니다."},
      {EType::Affiliate, "Affiliate", title, "{} 은 TitleText를 지정할 수 없습니다."},
      {EType::Affiliate, "Affiliate", button4, "{} 은 Button4 Callback을를 지정할 수 없습니다."},
      {EType::Home, "Home", text4, "{} 은 Button4Text를 지정할 수 없습니다."},
      {EType::Home, "Home", subTitle, nullptr},
      {EType::PrivacyPolicy, "PrivacyPolicy", sprite, "{} 은 Sprite를 지정할 수 없습니다."},
      {EType::PrivacyPolicy, "PrivacyPolicy", subTitle, nullptr},
      {EType::Setting, "Setting", title, "{} 은 TitleText를 지정할 수 없습니다."},
      {EType::Setting, "Setting", button1, "{} 은 Button1 Callback을를 지정할 수 없습니다."},
      {EType::Setting, "Setting", text1, "{} 은 Button1Text를 지정할 수 없습니다."},
      {EType::Setting, "Setting", button3, nullptr},
      {EType::Kidslock, "Kidslock", title, "{} 은 TitleText를 지정할 수 없습니다."},
      {EType::Kidslock, "Kidslock", sprite, "{} 은 Sprite를 지정할 수 없습니다."},
      {EType::Kidslock, "Kidslock", button1, "{} 은 Button1 Callback을를 지정할 수 없습니다."},
      {EType::Kidslock, "Kidslock", exit, nullptr},
  };
  for (const Case& c : cases) {
    // Every case gets a fresh popup, so no setting carries over from the case before.
    PopupBase* popup = Manager().CreatePopup(c.type);
    ASSERT_NE(popup, nullptr) << c.name;
    // The capture starts after the popup is built, so the entries counted below come from the
    // operation alone.
    LogCapture log;
    c.op(popup);
    if (c.warning) {
      std::string expected = c.warning;
      // Swaps the two characters of the placeholder for the kind's name, so the Exception case
      // expects a warning that starts with "Exception".
      expected.replace(expected.find("{}"), 2, c.name);
      EXPECT_TRUE(log.Contains(expected)) << expected;
      // Exactly one entry: a second warning for the same call would fail here, even with the right
      // text present.
      EXPECT_EQ(log.Entries().size(), 1u) << expected;
    } else {
      // A part the kind does have must be set in silence. The first message is printed on failure
      // to show what was logged.
      EXPECT_TRUE(log.Entries().empty())
          << c.name << ": " << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
    Manager().DestroyPopup();
  }
  // The base class itself has no parts at all.
  PopupBase* popup = Manager().CreatePopup(EType::Setting);
  LogCapture log;
  // The qualified name skips virtual dispatch and runs the base version, even where the kind
  // overrides it. The warning still names the actual kind, Setting.
  popup->PopupBase::SetExitButton(nullptr);
  EXPECT_TRUE(log.Contains("Setting 은 SetExitButton 지정할 수 없습니다."));
}

TEST_F(PopupKindsTest, TheExceptionBuildersPickTheirIconAndFillTheTexts) {
  struct Case {
    std::function<Exception*(PopupExtension&)> open;
    const char* icon;
  };
  // The three builders open the same kind with the same texts and differ in the icon; the RPC and
  // service failures share the warning circle.
  const Case cases[] = {
      {[](PopupExtension& e) { return e.CreateInternetExceptionOrNull("No net", "OK", nullptr); },
       PopupExtension::NO_CONNECTION_PATH},
      {[](PopupExtension& e) { return e.CreateRPCExceptionOrNull("No net", "OK", nullptr); },
       PopupExtension::WARNING_CIRCLE_PATH},
      {[](PopupExtension& e) { return e.CreateServiceExceptionOrNull("No net", "OK", nullptr); },
       PopupExtension::WARNING_CIRCLE_PATH},
  };
  for (const Case& c : cases) {
    Exception* popup = c.open(Manager().Extension());
    ASSERT_NE(popup, nullptr);
    // The icon is compared with a second load of the same path, so this relies on Resources giving
    // back the same sprite for it.
    EXPECT_EQ(popup->titleImage->GetSprite(), Resources::Load<Sprite>(c.icon));
    EXPECT_EQ(popup->titleText->GetText(), "No net");
    EXPECT_EQ(popup->confirmText->GetText(), "OK");
    Manager().DestroyPopup();
  }
  Home* home = Manager().Extension().CreateHomeOrNull("Home?", "Sure?", "Yes", nullptr);
  // The home popup brings its own character picture, and its second text goes to the sub-title
  // rather than to the button.
  EXPECT_EQ(home->titleImage->GetSprite(), Resources::Load<Sprite>(PopupExtension::QUIT_CHARACTER_PATH));
  EXPECT_EQ(home->subTitleText->GetText(), "Sure?");
}

TEST_F(PopupKindsTest, PicturesTakeTheirOwnPixelSizeAndLargeOnesAreShrunkToFit) {
  auto texture = std::make_shared<engine::Texture2D>(300, 200, engine::Color32{200, 100, 50, 255});
  Affiliate* small = Manager().Extension().CreateAffiliateOrNull(Sprite::Create(texture), "Go", nullptr);
  // The picture is within the limit, so each pixel becomes one unit: 300 by 200.
  EXPECT_EQ(PopupLayout::RectOf(small->affiliateImage.Get())->Size(), Vector2(300, 200));
  auto huge = std::make_shared<engine::Texture2D>(2000, 1000, engine::Color32{200, 100, 50, 255});
  Advertisement* big =
      Manager().Extension().CreateAdvertisementOrNull(Sprite::Create(huge), "Zoo", "Go", nullptr);
  const Vector2 size = PopupLayout::RectOf(big->advertisementImage.Get())->Size();
  EXPECT_LE(size.x, big->maxPictureSize.x);
  EXPECT_LE(size.y, big->maxPictureSize.y);
  // Shrinking must keep the shape: 2000 by 1000 is 2 to 1, so the width stays twice the height
  // whichever side reaches the limit first.
  EXPECT_NEAR(size.x / size.y, 2.0f, 0.01f);
  EXPECT_EQ(big->titleText->GetText(), "Zoo");

  // A picture that failed to download still opens the popup, showing the placeholder picture at its own
  // size rather than an empty panel.
  const auto placeholder = Resources::Load<Sprite>("PopupResources/popup/picture_placeholder");
  ASSERT_TRUE(placeholder);
  // A null sprite stands for the failed download; the builder must still return a popup.
  Affiliate* none = Manager().Extension().CreateAffiliateOrNull(nullptr, "Go", nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->affiliateImage->GetSprite(), placeholder);
  // The placeholder is sized by the same rule as a real picture, and its own 640 by 400 fits
  // without shrinking.
  EXPECT_EQ(PopupLayout::RectOf(none->affiliateImage.Get())->Size(), Vector2(640, 400));
  Advertisement* noApp = Manager().Extension().CreateAdvertisementOrNull(nullptr, "Zoo", "Go", nullptr);
  ASSERT_NE(noApp, nullptr);
  EXPECT_EQ(noApp->advertisementImage->GetSprite(), placeholder);

  // The button sits across the picture's bottom edge, 20 units into it.
  h.RunFrames(1);
  auto* picture = PopupLayout::RectOf(small->affiliateImage.Get());
  auto* button = PopupLayout::RectOf(small->confirmButton.Get());
  // Half of both heights would put the button right below the picture, and the 20 lifts it back
  // over the edge. For the 200 high picture a button 80 high would sit at -(40 + 100 - 20) = -120;
  // the minus sign means downwards.
  EXPECT_FLOAT_EQ(button->AnchoredPosition().y, -(button->Size().y * 0.5f + picture->Size().y * 0.5f - 20));
}

// There are two ways to take the exit button away: HideExitButton keeps the object active but
// turns off its image, while SetActiveExitButton switches the whole object.
TEST_F(PopupKindsTest, AHiddenExitButtonNeitherShowsNorAnswersTouches) {
  Ref<SimpleOneButton> popup = Manager().Extension().CreateNotificationOrNull("Must answer", "OK", nullptr);
  popup->HideExitButton();
  h.RunSeconds(0.5);
  EXPECT_TRUE(popup->exitButton->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(popup->exitButton->GetGameObject()->GetComponent<engine::Image>()->Enabled());
  // Tapping where the button was must leave the popup open; the wait gives a release animation
  // time to end and close it if the tap had counted.
  TapAndSettle(popup->exitButton.Get());
  EXPECT_TRUE(popup);

  popup->SetActiveExitButton(false);
  EXPECT_FALSE(popup->exitButton->GetGameObject()->ActiveSelf());
  popup->SetActiveExitButton(true);
  EXPECT_TRUE(popup->exitButton->GetGameObject()->ActiveSelf());
}

TEST_F(PopupKindsTest, ALinkInTheConsentNoticeOpensItsAddress) {
  std::vector<std::string> opened;
  // The handler takes the place of opening a real page and records the address instead. It holds a
  // reference to the local list, so it has to be removed before the test ends.
  engine::Application::SetOpenUrlHandler([&](std::string_view url) {
    opened.emplace_back(url);
    return true;
  });
  // The link tag carries the address, while only the words between the tags are shown to the
  // reader.
  Ref<PrivacyPolicy> popup = Manager().Extension().CreatePrivacyPolicyOrNull(
      "Notice", "Please read our <link=\"https://example.com/terms\">Terms of Service</link>.", "OK",
      nullptr);
  popup->HideExitButton();
  h.RunSeconds(0.5);
  // Links are shown in the link colour.
  EXPECT_NE(popup->subTitleText->GetText().find("<color=#3E8EDE>Terms of Service</color>"),
            std::string::npos);

  // Find a point on the link and tap it.
  auto* rect = PopupLayout::RectOf(popup->subTitleText.Get());
  const engine::Rect r = rect->GetRect();
  std::optional<engine::Vector3> onLink;
  // Scans the text's rectangle in steps of 4 units and stops both loops at the first point on the
  // link. Where the words fall depends on font and line breaks, so no fixed point would do.
  for (float y = r.yMin(); y < r.yMax() && !onLink; y += 4)
    for (float x = r.xMin(); x < r.xMax() && !onLink; x += 4) {
      const engine::Vector3 world = rect->TransformPoint({x, y, 0});
      if (popup->subTitleText->LinkAt(world)) onLink = world;
    }
  ASSERT_TRUE(onLink.has_value());
  auto* canvas = Manager().PopupCanvas()->GetComponent<engine::Canvas>();
  // The same way from world to screen to reference view that PointOf takes, but for a single point
  // instead of the centre of a part.
  const Vector2 p = h.GetInput().ScreenToReference(canvas->WorldToScreen(*onLink));
  h.Tap(p.x, p.y);
  // A web page leads out of the app: the parental gate comes first, and hides the notice meanwhile.
  EXPECT_TRUE(opened.empty());
  // The gate is on top as soon as the tap returns, while the notice is hidden only on the frames
  // that follow.
  Kidslock* gate = testing::OpenGate();
  ASSERT_NE(gate, nullptr);
  h.RunFrames(2);
  EXPECT_FALSE(popup->GetGameObject()->ActiveSelf());
  // The answer calls the gate's touch handler directly, so the one-second guard between presses
  // needs no waiting. The gate closes on the right order, so the pointer is not used after this.
  testing::AnswerGate(*gate);
  h.RunFrames(2);
  // The address is opened once, and only after the gate was answered; the notice then comes back.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/terms"});
  EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
  // Removes the handler while the list it refers to still exists.
  engine::Application::SetOpenUrlHandler(nullptr);
}

TEST_F(PopupKindsTest, PressingAStarColoursTheStarsUpToItAndReleasingReportsIt) {
  Ref<ReviewStar> stars = Place<ReviewStar>(scenes::BuildReviewStar);
  ASSERT_TRUE(stars);
  auto color = Resources::Load<Sprite>(PopupExtension::STAR_COLOR_PATH);
  auto empty = Resources::Load<Sprite>(PopupExtension::STAR_EMPTY_PATH);
  stars->SetTitleText("How do you like it?");
  // The popup is given both star pictures from outside, so the check below can tell them apart by
  // comparing sprites.
  stars->SetColorStarSprite(color);
  stars->SetEmptyStarSpirte(empty);
  std::vector<int> reported;
  stars->AddListenerStar([&](int i) { reported.push_back(i); });
  // -1 means that no star has been chosen yet.
  EXPECT_EQ(stars->CurSelectedStarIndex(), -1);
  h.RunFrames(2);

  // Press and release are sent separately, because the choice changes on the press and is reported
  // on the release.
  const Vector2 p = PointOf(stars->startButtons[3].Get());
  h.Press(p.x, p.y);
  EXPECT_EQ(stars->CurSelectedStarIndex(), 3);
  // Star indices start at 0, so pressing index 3 colours four stars, 0 to 3, and leaves star 4
  // empty.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(stars->startButtons[k]->GetGameObject()->GetComponent<engine::Image>()->GetSprite(),
              k <= 3 ? color : empty)
        << k;
  EXPECT_TRUE(reported.empty());
  h.Release(p.x, p.y);
  // The index is reported as it is, counted from 0, and only once.
  EXPECT_EQ(reported, std::vector<int>{3});
  // Pressing a star does not grow or shrink it.
  EXPECT_FLOAT_EQ(stars->startButtons[3]->activeSize, 1.0f);
}

TEST_F(PopupKindsTest, TheTextBoxKeepsFiveLinesCountsItsTextAndSendsOnlyRealText) {
  Ref<ReviewInput> review = Place<ReviewInput>(scenes::BuildReviewInput);
  ASSERT_TRUE(review);
  review->SetTitleText("Tell us");
  review->SetButton1Text("Send");
  review->SetPlaceholderText("Type here");
  std::string sent;
  // The listener receives the popup as its base class and reads the text from inputText, so the
  // box has to copy its contents there before the call.
  review->AddListenerButton1([&](PopupBase* p) { sent = p->inputText; });
  h.RunFrames(2);
  EXPECT_EQ(review->textLimitText->GetText(), "0/200");
  // An empty box cannot be sent: the button is off and its text has the inactive colour.
  EXPECT_FALSE(review->confirmButton->interactable);
  EXPECT_EQ(review->confirmText->GetColor(), Define::INACTIVE_TEXT_COLOR.ToColor());

  // The tap gives the input field the focus, without which the typed text would not reach it.
  Tap(review->contentsInput.Get());
  h.TypeText("   ");
  h.RunFrames(1);
  // Three spaces count towards the 200 characters but are not real text, so the button stays off.
  EXPECT_FALSE(review->confirmButton->interactable);
  EXPECT_EQ(review->textLimitText->GetText(), "3/200");

  // Clears the spaces, so that the five lines below start from an empty box.
  review->contentsInput->SetText("");
  h.TypeText("ab");
  // Line one is typed above and the loop adds four more, each opened with Return, which makes five
  // lines with four breaks.
  for (int line = 1; line < 5; ++line) {
    h.Key(engine::EKeyCode::Return);
    h.TypeText("ab");
  }
  EXPECT_EQ(review->contentsInput->GetText(), "ab\nab\nab\nab\nab");
  // A sixth line is undone.
  h.Key(engine::EKeyCode::Return);
  EXPECT_EQ(review->contentsInput->GetText(), "ab\nab\nab\nab\nab");
  // The button follows the text only after a frame, so one is run before its state is read.
  h.RunFrames(1);
  EXPECT_TRUE(review->confirmButton->interactable);
  EXPECT_EQ(review->confirmText->GetColor(), Define::ACTIVE_TEXT_COLOR.ToColor());
  EXPECT_EQ(review->buttonImage->GetSprite(), review->activeButtonSprite);

  // Ends the editing first, so that the tap that follows goes to the button alone.
  review->contentsInput->DeactivateInputField();
  TapAndSettle(review->confirmButton.Get());
  // The text is sent with its line breaks and without a trace of the refused sixth line.
  EXPECT_EQ(sent, "ab\nab\nab\nab\nab");
}

TEST_F(PopupKindsTest, ChoosingOneOfFourPicturesMarksOnlyIt) {
  Ref<Image4Button> four = Place<Image4Button>(scenes::BuildImage4Button);
  ASSERT_TRUE(four);
  std::vector<int> chosen;
  four->onClickButton = [&](int i) { chosen.push_back(i); };
  h.RunFrames(2);
  TapAndSettle(four->imageButtons[2].button.Get());
  for (int i = 0; i < 4; ++i) {
    // The chosen picture gets both its dimming and its check mark, and the other three must have
    // neither.
    EXPECT_EQ(four->imageButtons[i].dim->GetGameObject()->ActiveSelf(), i == 2) << i;
    EXPECT_EQ(four->imageButtons[i].check->GetGameObject()->ActiveSelf(), i == 2) << i;
  }
  // Calling Check from code does the same as a tap: it moves the mark from picture 2 to picture 0
  // and also calls onClickButton, which is why chosen ends as 2, 0.
  four->Check(0);
  EXPECT_TRUE(four->imageButtons[0].check->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(four->imageButtons[2].check->GetGameObject()->ActiveSelf());
  EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
}

}  // namespace
}  // namespace tulvi::game::popup
