#include "engine/render/sprite_renderer.h"
#include "game/guide/hand_guide_click.h"
#include "game/wrongpicture/wrong_tutorial_controller.h"
#include "tests/game/wrongpicture/wrong_pic_game_fixture.h"

namespace tulvi::game::wrongpicture::testing {
namespace {

class TutorialTest : public WrongPicGameFixture {
 protected:
  void SetUp() override { Open({.tutorialDone = false}); }
  WrongTutorialController* Tutorial() { return Game()->Tutorial(); }
  float VeilAlpha() { return Tutorial()->sprMaskBackground->color().a; }
  float ArrowAlpha() { return Tutorial()->sprRenderArrow->color().a; }
  bool HandShowing() { return Tutorial()->handGuideClick->GetGameObject()->ActiveSelf(); }
  Vector2 Hole() {
    const Vector3 p = Tutorial()->objMasking->GetTransform()->Position();
    return {p.x, p.y};
  }
  // The first difference where the tutorial shows it, and the same spot on the other picture.
  bool PointsLeft() { return Hole().x < 0; }
  void TapPointed() { TapTarget(0, PointsLeft()); }
  void TapOtherPicture() { TapTarget(0, !PointsLeft()); }
};

// One stage of nine differences on a 3 x 3 grid whose first (in layer order) is replaced, vanished or
// added; the others are replaced.
WrongPicGameDataPtr FirstDifference(const char* kind) {
  auto picture = std::make_shared<LayeredPicture>();
  picture->name = kind;
  picture->width = 600;
  picture->height = 500;
  picture->layers.push_back({"bg", Square(500, {240, 230, 200, 255}), {0, 0}});
  for (int n = 0; n < 9; ++n) {
    const Vector2 at{-1.6f + 1.6f * static_cast<float>(n % 3), 1.4f - 1.4f * static_cast<float>(n / 3)};
    const std::string k = n == 0 ? kind : "replaced";
    if (k != "added") picture->layers.push_back({PsbGenerator::LayerName("target", n), Square(80, {200, 60, 60, 255}), at});
    if (k != "vanished") picture->layers.push_back({PsbGenerator::LayerName("wrong", n), Square(80, {60, 60, 200, 255}), at});
  }
  return OneStage(picture, 9);
}

// A vanished prop is shown where it still is, on the answer picture; the tap there finds it, and the
// empty spot on the wrong picture does nothing while the tutorial shows.
TEST_F(TutorialTest, PointsAtThePictureThatShowsTheFirstDifference) {
  for (const char* kind : {"replaced", "vanished", "added"}) {
    SCOPED_TRACE(kind);
    Open({.tutorialDone = false, .stageData = FirstDifference(kind)});
    ASSERT_EQ(Game()->Targets().size(), 9u);
    const bool left = std::string(kind) == "vanished";
    EXPECT_EQ(PointsLeft(), left);
    EXPECT_NEAR(Hole().x, TargetPoint(0, left).x, 1e-4);
    EXPECT_NEAR(Hole().y, TargetPoint(0, left).y, 1e-4);
    h().RunSeconds(1.3);
    TapTarget(0, !left);
    h().RunFrames(1);
    EXPECT_EQ(Game()->SuccessUserCount(), 0);
    EXPECT_EQ(MissMarks(), 0);
    TapTarget(0, left);
    EXPECT_EQ(Game()->SuccessUserCount(), 1);
    EXPECT_TRUE(Game()->Targets()[0].IsFound);
    EXPECT_EQ(Tutorial()->GetStep(), 1);
  }
}

TEST_F(TutorialTest, TheFirstVisitPointsAnArrowAtTheFirstDifference) {
  ASSERT_TRUE(Game()->IsTutorial());
  EXPECT_TRUE(h().Find("Overlays/Tutorial")->ActiveSelf());
  EXPECT_FALSE(Game()->HintButton()->IsButtonEnabled());
  EXPECT_EQ(Tutorial()->GetStep(), 0);
  EXPECT_NEAR(Hole().x, TargetPoint(0, PointsLeft()).x, 1e-4);
  EXPECT_NEAR(Hole().y, TargetPoint(0, PointsLeft()).y, 1e-4);
  h().RunSeconds(1.3);
  EXPECT_NEAR(VeilAlpha(), 0.7f, 1e-3);
  EXPECT_NEAR(ArrowAlpha(), 1.0f, 1e-3);
  EXPECT_FALSE(HandShowing());
  EXPECT_TRUE(SoundPlaying("eff_object_guide_03"));
}

TEST_F(TutorialTest, OnlyTheFirstDifferenceCountsWhileItShows) {
  h().RunSeconds(1.3);
  TapWorld(EmptyPoint());
  TapTarget(1);
  TapOtherPicture();
  h().RunFrames(1);
  EXPECT_EQ(Game()->SuccessUserCount(), 0);
  EXPECT_EQ(MissMarks(), 0);
  TapPointed();
  EXPECT_EQ(Game()->SuccessUserCount(), 1);
  EXPECT_TRUE(Game()->Targets()[0].IsFound);
  EXPECT_EQ(Tutorial()->GetStep(), 1);
}

TEST_F(TutorialTest, AfterTheFindOnlyTheHandTapsAtTheHintButton) {
  h().RunSeconds(1.3);
  TapPointed();
  h().RunSeconds(0.4);
  EXPECT_LT(ArrowAlpha(), 0.01f);
  EXPECT_FALSE(SoundPlaying("eff_object_guide_03"));
  // The star lands, then the veil comes back with its hole on the hint button.
  h().RunSeconds(1.5);
  EXPECT_NEAR(VeilAlpha(), 0.7f, 1e-3);
  EXPECT_TRUE(HandShowing());
  EXPECT_LT(ArrowAlpha(), 0.01f);
  const Vector2 button = Game()->HintButton()->GetButtonPosition();
  EXPECT_NEAR(Hole().x, button.x, 1e-4);
  EXPECT_NEAR(Hole().y, button.y, 1e-4);
  EXPECT_TRUE(Game()->HintButton()->IsButtonEnabled());
  // Taps elsewhere still do nothing.
  TapTarget(1);
  EXPECT_EQ(Game()->SuccessUserCount(), 1);
}

TEST_F(TutorialTest, PressingTheHintButtonEndsTheTutorialForGood) {
  h().RunSeconds(1.3);
  TapPointed();
  h().RunSeconds(2);
  TapHint();
  h().RunSeconds(0.35);
  EXPECT_FALSE(Game()->IsTutorial());
  EXPECT_FALSE(GameData::IsWrongPicGameTutorial());
  EXPECT_EQ(h().Find("Background/HintRoot")->GetTransform()->ChildCount(), 2);
  EXPECT_FALSE(HandShowing());
  h().RunSeconds(0.4);
  EXPECT_FALSE(h().Find("Overlays/Tutorial")->ActiveSelf());
  TapTarget(1);
  EXPECT_EQ(Game()->SuccessUserCount(), 2);
}

}  // namespace
}  // namespace tulvi::game::wrongpicture::testing
