// The consent scene: OK only while both boxes are ticked; the pages open in the web view; OK stores the
// consent and lets the held-back main screen in.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/text.h"
#include "game/common/constants.h"
#include "game/scenes/startup/scenes.h"
#include "game/startup/privacy_policy_manager.h"
#include "game/startup/privacy_policy_popup.h"
#include "tests/game/popup/gate_answer.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using testing::StartupTest;

// Adds what the consent scene needs to the start-up fixture: a way to open the popup and a way to
// read its OK button.
class PrivacyPolicySceneTest : public StartupTest {
 protected:
  // Two frames pass after the load before the popup is looked up. The EXPECT only records a
  // missing popup and still returns null, so each caller follows with ASSERT_NE before using the
  // pointer.
  PrivacyPolicyPopup* Open() {
    h->Scenes().LoadScene(scenes::PRIVACY_POLICY_SCENE);
    RunFrames(2);
    auto* popup = h->Find("Canvas/PrivacyPolicyPopup")->GetComponent<PrivacyPolicyPopup>();
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  static bool OkEnabled(PrivacyPolicyPopup* p) { return p->btnOk->Interactable(); }
};

TEST_F(PrivacyPolicySceneTest, OkIsEnabledExactlyWhileBothBoxesAreTicked) {
  PrivacyPolicyPopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->canvasGroup->alpha, 1.0f);
  EXPECT_FALSE(OkEnabled(p));
  EXPECT_EQ(p->okText->GetColor(), p->inactiveTextColor);

  // One box is not enough: OK stays off after the first tap and turns on, with its text colour,
  // once ToggleOnCount() is 2.
  TapAndSettle(p->service.Get());
  EXPECT_TRUE(p->service->IsOn());
  EXPECT_FALSE(OkEnabled(p));
  TapAndSettle(p->policy.Get());
  EXPECT_EQ(p->ToggleOnCount(), 2);
  EXPECT_TRUE(OkEnabled(p));
  EXPECT_EQ(p->okText->GetColor(), p->activeTextColor);

  // Taking one tick back must switch OK off again, so the state may not latch once both boxes were
  // on.
  TapAndSettle(p->service.Get());
  EXPECT_FALSE(OkEnabled(p));
  EXPECT_EQ(p->okText->GetColor(), p->inactiveTextColor);
  // A tap on the disabled OK does nothing.
  TapAndSettle(p->btnOk.Get());
  EXPECT_TRUE(MainLoads().empty());
}

TEST_F(PrivacyPolicySceneTest, TheArrowsOpenTheTwoLegalPages) {
  PrivacyPolicyPopup* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ServiceUrl(), common::Constants::ServiceUrl());
  EXPECT_EQ(p->PrivacyUrl(), common::Constants::PrivacyUrl());
  // Each page leads out of the app: it opens once the parental gate is passed.
  for (engine::Button* read : {p->serviceRead.Get(), p->policyRead.Get()}) {
    // Taken before the tap, so an unchanged count afterwards shows that the tap alone opens
    // nothing; on the second pass it is 1, the service page.
    const size_t before = Bridge().webViews.size();
    TapAndSettle(read);
    EXPECT_EQ(Bridge().webViews.size(), before);
    popup::Kidslock* gate = popup::testing::OpenGate();
    ASSERT_NE(gate, nullptr);
    popup::testing::AnswerGate(*gate);
    RunFrames(2);
  }
  // Comparing the whole list also checks the order and that neither page opened twice.
  EXPECT_EQ(Bridge().webViews,
            (std::vector<std::string>{common::Constants::ServiceUrl(), common::Constants::PrivacyUrl()}));
}

TEST_F(PrivacyPolicySceneTest, OkStoresTheConsentAndLetsTheHeldBackMainScreenIn) {
  PrivacyPolicyPopup* p = Open();
  ASSERT_NE(p, nullptr);
  auto* manager = h->Find("PrivacyPolicyManager")->GetComponent<PrivacyPolicyManager>();
  ASSERT_TRUE(manager->PendingLoad());
  RunSeconds(2);
  EXPECT_TRUE(MainLoads().empty());
  // After two seconds the load has stopped at 0.9, waiting to be let in.
  EXPECT_FLOAT_EQ(manager->PendingLoad()->Progress(), 0.9f);

  TapAndSettle(p->service.Get());
  TapAndSettle(p->policy.Get());
  // Clears earlier unsaved changes, so the HasUnsavedChanges() check below can only see the write
  // made by OK.
  engine::PlayerPrefs::Shared().Save();
  // Not TapAndSettle: its 0.4 s of frames would run past the moment when the consent is stored but
  // the main screen has not been awaited yet.
  h->Tap(h->PointOf(static_cast<const engine::RectTransform*>(p->btnOk->GetTransform())));
  EXPECT_EQ(engine::PlayerPrefs::Shared().GetInt(PrivacyPolicyManager::Id), 1);
  // Stored without a commit of its own.
  EXPECT_TRUE(engine::PlayerPrefs::Shared().HasUnsavedChanges());
  RunFrames(2);
  EXPECT_EQ(MainLoads().size(), 1u);
}

TEST_F(PrivacyPolicySceneTest, FormsWidenAroundALongLineAndThePanelFollows) {
  PrivacyPolicyPopup* p = Open();
  ASSERT_NE(p, nullptr);
  RunFrames(2);
  EXPECT_FLOAT_EQ(p->serviceForm->GetRect().width, PrivacyPolicyPopup::FORM_WIDTH_MIN);
  EXPECT_FLOAT_EQ(p->bg->GetRect().width,
                  PrivacyPolicyPopup::FORM_WIDTH_MIN + PrivacyPolicyPopup::TEXT_PADDING);

  p->privacyText->GetGameObject()->GetComponent<engine::Text>()->SetText(
      "I agree to the Privacy Policy and to every page that belongs to it");
  RunFrames(3);
  // The offset comes from the service text although the privacy line is the long one, because both
  // forms must end up equally wide.
  const float expected = p->privacyText->GetRect().width + p->serviceText->AnchoredPosition().x +
                         PrivacyPolicyPopup::TEXT_PADDING;
  // Without this a text shorter than the minimum would let the width checks pass with no widening
  // at all.
  ASSERT_GT(expected, PrivacyPolicyPopup::FORM_WIDTH_MIN);
  EXPECT_NEAR(p->serviceForm->GetRect().width, expected, 0.5f);
  EXPECT_NEAR(p->privacyForm->GetRect().width, expected, 0.5f);
  EXPECT_NEAR(p->bg->GetRect().width, expected + PrivacyPolicyPopup::TEXT_PADDING, 0.5f);
}

}  // namespace
}  // namespace tulvi::game::startup
