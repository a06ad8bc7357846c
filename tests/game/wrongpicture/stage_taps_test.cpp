// Taps on the real scene's pictures through InputManager: which layers answer on which picture.
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "game/wrongpicture/layered_picture.h"
#include "tests/game/wrongpicture/wrong_pic_game_fixture.h"

namespace tulvi::game::wrongpicture::testing {
namespace {

// Nine differences on a 3 x 3 grid: 0-2 replaced (both layers), 3-5 vanished (target only), 6-8 added
// (wrong only); one stage asking for all nine.
WrongPicGameDataPtr EveryKindData() {
  auto picture = std::make_shared<LayeredPicture>();
  picture->name = "EveryKind";
  picture->width = 600;
  picture->height = 500;
  picture->layers.push_back({"bg", Square(500, {240, 230, 200, 255}), {0, 0}});
  for (int n = 0; n < 9; ++n) {
    const Vector2 at{-1.6f + 1.6f * static_cast<float>(n % 3), 1.4f - 1.4f * static_cast<float>(n / 3)};
    if (n < 6)
      picture->layers.push_back({PsbGenerator::LayerName("target", n), Square(70, {200, 60, 60, 255}), at});
    if (n < 3 || n >= 6)
      picture->layers.push_back({PsbGenerator::LayerName("wrong", n), Square(50, {60, 60, 200, 255}), at});
  }
  return OneStage(picture, 9);
}

class StageTapsTest : public WrongPicGameFixture {
 protected:
  // Index in the target list of the difference that carries this layer name; -1 when none.
  int TargetOf(const std::string& layer) {
    for (size_t i = 0; i < Game()->Targets().size(); ++i)
      if (Game()->Targets()[i].ObjectName == layer) return static_cast<int>(i);
    return -1;
  }
  bool OnAnyHitArea(Vector2 world) {
    for (auto* g : {Game()->GeneratorLeft(), Game()->GeneratorRight()}) {
      for (auto* area : g->HitAreas())
        if (area->OverlapPoint(world)) return true;
    }
    return false;
  }
};

TEST_F(StageTapsTest, ReplacedVanishedAndAddedObjectsAnswerOnBothPictures) {
  Open({.stageData = EveryKindData()});
  ASSERT_EQ(Game()->Targets().size(), 9u);
  struct Case {
    const char* layer;  // the layer that carries the difference's hit area
    bool left;          // tapped on the answer picture
  };
  int found = 0;
  for (const Case& c : {Case{"wrong_0", true}, Case{"wrong_1", false}, Case{"target_3", true},
                        Case{"target_4", false}, Case{"wrong_6", true}, Case{"wrong_7", false}}) {
    const int index = TargetOf(c.layer);
    ASSERT_GE(index, 0) << c.layer;
    TapTarget(static_cast<size_t>(index), c.left);
    EXPECT_TRUE(Game()->Targets()[static_cast<size_t>(index)].IsFound)
        << c.layer << (c.left ? " left" : " right");
    EXPECT_EQ(Game()->SuccessUserCount(), ++found) << c.layer;
    h().RunFrames(2);
    // A find marks the spot on both pictures.
    EXPECT_EQ(ChildCount("Background/SuccessRoot"), 2 * found) << c.layer;
    // The same difference again, from the other picture: nothing, and no miss.
    TapTarget(static_cast<size_t>(index), !c.left);
    h().RunFrames(1);
    EXPECT_EQ(Game()->SuccessUserCount(), found) << c.layer;
    EXPECT_EQ(MissMarks(), 0) << c.layer;
  }
  EXPECT_FALSE(Game()->IsPreventionOfConsecutiveHits());
}

TEST_F(StageTapsTest, OnlyTheStagesActiveDifferencesAnswer) {
  for (uint32_t seed : {7u, 21u, 1234u}) {
    Open({.seed = seed});
    ASSERT_EQ(Game()->Targets().size(), 3u) << seed;
    const LayeredPicture& picture = *Game()->Templates()[0];
    // The right picture's placement, from the first target and its layer.
    std::optional<Vector2> origin;
    std::set<int> active;
    for (const WrongTarget& t : Game()->Targets()) {
      active.insert(std::atoi(t.ObjectName.substr(t.ObjectName.find('_') + 1).c_str()));
      for (const LayeredPicture::Layer& layer : picture.layers)
        if (layer.name == t.ObjectName) origin = t.Position - layer.position;
    }
    ASSERT_TRUE(origin) << seed;
    ASSERT_EQ(active.size(), 3u) << seed;
    // Every layer of an inactive difference, on either picture, is just part of the scene.
    int tapped = 0;
    for (const LayeredPicture::Layer& layer : picture.layers) {
      const size_t cut = layer.name.find('_');
      if (cut == std::string::npos) continue;
      if (active.count(std::atoi(layer.name.substr(cut + 1).c_str()))) continue;
      for (bool left : {false, true}) {
        const Vector2 at = *origin + layer.position - Vector2{left ? 2 * scenes::PICTURE_X : 0, 0};
        if (OnAnyHitArea(at)) continue;  // under an active difference's rectangle
        TapWorld(at);
        h().RunSeconds(0.1);
        ++tapped;
        EXPECT_EQ(Game()->SuccessUserCount(), 0) << seed << " " << layer.name << (left ? " left" : " right");
      }
    }
    EXPECT_GT(tapped, 6) << seed;
    for (const WrongTarget& t : Game()->Targets()) EXPECT_FALSE(t.IsFound) << seed << " " << t.ObjectName;
    EXPECT_TRUE(Game()->IsPreventionOfConsecutiveHits()) << "they were misses";
    // The active ones do answer.
    h().RunSeconds(2.5);
    FindAll();
    EXPECT_EQ(Game()->SuccessUserCount(), 3) << seed;
    TearDown();
  }
}

TEST(WrongPicSymmetryTest, ScreensWiderThanSixteenByNineShiftByHalfTheExtraWidth) {
  struct Case {
    float width, height, shift;
  };
  for (const Case& c : {Case{1280, 720, 0}, Case{1024, 768, 0}, Case{2400, 1080, 240}, Case{2960, 1440, 200},
                        Case{1281, 720, 0.5f}}) {
    EXPECT_FLOAT_EQ(WrongPictureGameController::GetInterpolation(c.width, c.height), c.shift)
        << c.width << "x" << c.height;
  }
}

TEST_F(StageTapsTest, OnEveryScreenShapeTheMirroredMissMarkLandsOnTheSameSpot) {
  for (const engine::Vector2Int size : {engine::Vector2Int{1280, 720}, {2400, 1080}, {1024, 768}}) {
    engine::Screen::Report(size, false);
    Open({});
    const Vector2 miss = EmptyPoint();
    TapWorld(miss);
    h().RunFrames(1);
    std::vector<Vector2> marks;
    engine::Transform* t = Game()->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
      if (t->GetChild(i)->GetGameObject()->Name() != "EffectWrong") continue;
      const Vector3 p = t->GetChild(i)->Position();
      marks.push_back({p.x, p.y});
    }
    ASSERT_EQ(marks.size(), 2u) << size.x << "x" << size.y;
    EXPECT_NEAR(marks[0].x, miss.x, 0.02f) << size.x;
    EXPECT_NEAR(marks[0].y, miss.y, 0.02f) << size.x;
    EXPECT_NEAR(marks[1].x, miss.x - 2 * scenes::PICTURE_X, 0.02f) << size.x;
    EXPECT_NEAR(marks[1].y, miss.y, 0.02f) << size.x;
    TearDown();
    engine::Screen::Reset();
  }
}

}  // namespace
}  // namespace tulvi::game::wrongpicture::testing
