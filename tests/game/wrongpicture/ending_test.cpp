/*
 * Checks how the picture game is left and how its balloons behave. One test plays through to the
 * medal and follows GameData::IsStageComplete and the stored medals into the category scene;
 * another leaves by the back button. The balloon tests take the controller from the scene and
 * release balloons themselves, stopping those they tap so that the position is known.
 */
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite.h"
#include "game/input/user_input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/wrongpicture/balloon.h"
#include "game/wrongpicture/balloon_controller.h"
#include "game/wrongpicture/pop_up_medal.h"
#include "tests/game/wrongpicture/wrong_pic_game_fixture.h"

namespace tulvi::game::wrongpicture::testing {
namespace {

class EndingTest : public WrongPicGameFixture {
 protected:
  int Balloons() { return ChildCount("Overlays/BalloonController/Balloons"); }
  const std::string& ActiveScene() { return h().Scenes().GetActiveScene().Name(); }
  // Plays stages until the last one is about to end.
  void PlayToTheLastStage() {
    // Nineteen rounds finish stages 0 to 18 and leave stage 19, the last, still to play. An ASSERT
    // in here leaves only the helper, so the test checks the stage again after the call.
    for (int stage = 0; stage < 19; ++stage) {
      ASSERT_EQ(Game()->CurrentStage(), stage);
      FindAll();
      ASSERT_TRUE(h().RunUntil([&] { return h().Find("GamePopupCanvas/PopUpNext")->ActiveSelf(); }, 300));
      h().RunSeconds(0.6);
      TapUi("GamePopupCanvas/PopUpNext/NextButton");
      h().RunSeconds(0.5);
    }
  }
};

TEST_F(EndingTest, TheLastStageShowsTheMedalAndBalloonsThenReturnsToTheCategories) {
  Open({.category = 2});
  PlayToTheLastStage();
  ASSERT_EQ(Game()->CurrentStage(), 19);
  EXPECT_EQ(Game()->StageSuccessCountByData(), 7);
  FindAll();
  GameObject* medal = h().Find("GamePopupCanvas/PopUpMedal");
  ASSERT_TRUE(h().RunUntil([&] { return medal->ActiveSelf(); }, 300));
  EXPECT_FALSE(h().Find("GamePopupCanvas/PopUpNext")->ActiveSelf());
  auto* image = h().Find("GamePopupCanvas/PopUpMedal/MedalHolder/Medal")->GetComponent<engine::Image>();
  ASSERT_NE(image->GetSprite(), nullptr);
  // The picture must be the one of category 2, with which the game was opened.
  EXPECT_EQ(image->GetSprite(), Game()->_singlePsbData->gameData[2].sprMedal);
  EXPECT_FALSE(Game()->HintButton()->IsButtonEnabled());
  h().RunSeconds(1);
  // Grown in front of its light, which turns.
  auto* popup = medal->GetComponent<PopUpMedal>();
  EXPECT_NEAR(popup->objImgMedal.Get()->GetTransform()->LocalScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(popup->objLight.Get()->GetTransform()->LocalScale().x, 1.0f, 1e-3);
  EXPECT_GE(Balloons(), 2);
  // The flag is followed through its whole course: false while the medal shows, true on arrival in
  // the category scene, false again once that scene has used it.
  EXPECT_FALSE(GameData::IsStageComplete);
  EXPECT_EQ(ActiveScene(), scenes::WRONG_PIC_GAME_SCENE);
  ASSERT_TRUE(h().RunUntil([&] { return ActiveScene() == "02.CategoryScene"; }, 60 * 6));
  EXPECT_TRUE(GameData::IsStageComplete);
  // The category screen stores the category's medal as it arrives, then flies it onto its icon.
  h().RunFrames(1);
  EXPECT_TRUE(GameData::GetMedalState(2));
  // The other five categories must not gain a medal from this one.
  for (int category : {0, 1, 3, 4, 5}) EXPECT_FALSE(GameData::GetMedalState(category)) << category;
  ASSERT_TRUE(h().RunUntil([&] { return !GameData::IsStageComplete; }, 60 * 10));
  EXPECT_EQ(ActiveScene(), "02.CategoryScene");
}

TEST_F(EndingTest, BalloonsPopWhenTappedAndKeepComing) {
  Open({});
  auto* controller = h().Find("Overlays/BalloonController")->GetComponent<BalloonController>();
  EXPECT_EQ(controller->DataCache().size(), 7u);
  for (const auto& look : controller->DataCache()) EXPECT_NE(look, nullptr);
  controller->ShowBalloon();
  h().RunSeconds(1.0);
  EXPECT_GE(Balloons(), 3);
  // A balloon placed in view, tapped: it pops and goes.
  Balloon* balloon = controller->Release({1, 0, 0});
  ASSERT_NE(balloon, nullptr);
  // Stopped so that it does not rise away from the point tapped below.
  balloon->StopBalloon();
  // The reference turns null when the object is destroyed, so it can still be asked once the raw
  // balloon pointer may no longer be used. The tap first hides the sprite; the object itself goes
  // within 0.6 s.
  engine::Ref<GameObject> popped(balloon->GetGameObject());
  h().RunFrames(2);
  TapWorld({1, 0});
  EXPECT_TRUE(balloon->IsPopped());
  EXPECT_FALSE(balloon->sprBalloon->Enabled());
  h().RunSeconds(0.6);
  EXPECT_EQ(popped.Get(), nullptr);
  // Each one goes by itself after its 4 to 8 s.
  controller->StopBalloon();
  h().RunFrames(1);
  // With the controller stopped and no balloon left, the next one released is alone and can be
  // timed.
  EXPECT_EQ(Balloons(), 0);
  Balloon* rising = controller->Release({0, -4.8f, 0});
  engine::Ref<GameObject> risingRef(rising->GetGameObject());
  EXPECT_GE(rising->movingDuration, 4);
  EXPECT_LE(rising->movingDuration, 8);
  // Runs just past the balloon's own duration: for 5 s it runs 5.1 s.
  h().RunSeconds(rising->movingDuration + 0.1);
  EXPECT_EQ(risingRef.Get(), nullptr);
}

TEST_F(EndingTest, ABalloonsTouchAreaIsOneBoxFittedToItsLookUpToItsCorners) {
  Open({});
  auto* controller = h().Find("Overlays/BalloonController")->GetComponent<BalloonController>();
  for (const size_t look : {size_t{0}, size_t{5}}) {
    SCOPED_TRACE(look);
    Balloon* balloon = controller->Release({0, 0, 0});
    ASSERT_NE(balloon, nullptr);
    balloon->StopBalloon();
    balloon->SetData(controller->DataCache()[look]);  // a second look replaces the first one's box
    h().RunFrames(2);
    const std::vector<engine::Collider2D*> colliders = balloon->GetComponents<engine::Collider2D>();
    ASSERT_EQ(colliders.size(), 1u);
    auto* box = dynamic_cast<engine::BoxCollider2D*>(colliders[0]);
    ASSERT_NE(box, nullptr);
    // Touches must go to the new box, not to the one that belonged to the earlier look.
    EXPECT_EQ(balloon->userInput->TouchCollider(), box);
    const engine::Vector2 spriteSize = balloon->sprBalloon->sprite()->worldSize();
    EXPECT_NEAR(box->size.x, spriteSize.x, 1e-4f);
    EXPECT_NEAR(box->size.y, spriteSize.y, 1e-4f);
    // A finger near a corner of the box, outside any circle around the picture, pops it.
    const engine::Bounds area = box->bounds();
    // For a box 2 by 2 this point lies 0.9 right and 0.9 up, about 1.27 from the centre, so a
    // circle of radius 1 would miss it.
    TapWorld({area.center.x + area.extents.x * 0.9f, area.center.y + area.extents.y * 0.9f});
    EXPECT_TRUE(balloon->IsPopped());
    // Lets the popped balloon go before the next look is released at the same spot.
    h().RunSeconds(0.6);
  }
}

TEST_F(EndingTest, TheBackButtonClosesTheGameToTheCategories) {
  Open({});
  TapUi("HeaderCanvas/BackButton");
  ASSERT_TRUE(h().RunUntil([&] { return ActiveScene() == "02.CategoryScene"; }, 120));
  // Leaving early is no completion, so the category scene has no medal to award.
  EXPECT_FALSE(GameData::IsStageComplete);
}

}  // namespace
}  // namespace tulvi::game::wrongpicture::testing
