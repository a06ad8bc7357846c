/*
 * Builds small layered pictures in memory and checks how a PsbGenerator turns them into the two
 * sides of a spot-the-difference stage. Make instantiates a picture under a root object, gives the
 * generator its side, lets it read the layers and then applies the list of active difference
 * numbers. From then on the tests read only the result: which layer objects are active, which
 * world points the hit areas cover and which targets are reported. Layer names carry the pairing,
 * with target_N and wrong_N belonging to difference N.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/texture.h"
#include "engine/testing/test_harness.h"
#include "game/wrongpicture/layered_picture.h"
#include "game/wrongpicture/psb_generator.h"

namespace tulvi::game::wrongpicture {
namespace {

using engine::GameObject;
using engine::Vector2;

// The tests rely on 100 pixels making one world unit, so Square(60) reaches 0.3 units from its
// centre on each side.
engine::SpritePtr Square(int pixels) {
  auto texture = std::make_shared<engine::Texture2D>(pixels, pixels, engine::Color32{200, 80, 40, 255});
  return engine::Sprite::Create(texture);
}

// Scenery, a replaced object (0), a vanishing one (1), an added one (2) and a replaced one that stays
// inactive (3).
LayeredPicture Picture() {
  LayeredPicture p;
  p.name = "Test";
  // The two layers of number 0 differ in size on purpose, 100 against 60 pixels, so that a tap can
  // tell which of the two rectangles is in use.
  p.layers = {{"bg", Square(600), {0, 0}},          {"target_0", Square(100), {-2, 1}},
              {"wrong_0", Square(60), {-2, 1}},     {"target_1", Square(80), {0, 1.5f}},
              {"wrong_2", Square(120), {1.5f, -1}}, {"target_3", Square(50), {2, 2}},
              {"wrong_3", Square(50), {2, 2}}};
  return p;
}

class PsbGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Scenes().Register("Game", [](engine::Scene&) {});
    h.Scenes().LoadScene("Game");
    // The empty scene gets a frame to load before root is created, so the pictures are built in a
    // scene with nothing else in it.
    h.RunFrames(1);
    root = GameObject::Create("PsbRoot");
  }

  // Places a copy of the picture at x and returns its generator ready for checks. eState is set
  // before both calls, since the layers left visible differ between the two sides. The active
  // numbers come last because they refer to layers that must already have been read.
  PsbGenerator* Make(PsbGenerator::EState state, float x, const std::vector<int>& active) {
    GameObject* go = picture.Instantiate(root->GetTransform(), {x, 0, 0});
    auto* generator = go->AddComponent<PsbGenerator>();
    generator->eState = state;
    generator->InitImageFile();
    generator->SetGameState(active);
    return generator;
  }
  // The name must be that of an existing layer, because the result of Find is used without a null
  // check. Inactive layers are looked up this way too.
  static GameObject* Layer(PsbGenerator* g, const std::string& name) {
    return g->GetTransform()->Find(name)->GetGameObject();
  }
  // Takes a world point, so the x given to Make has to be added to a layer's own position.
  static bool Hit(PsbGenerator* g, Vector2 world) {
    for (auto* area : g->HitAreas()) {
      if (area->OverlapPoint(world)) return true;
    }
    return false;
  }

  // Declared first, so the harness exists before picture builds its textures and outlives them
  // when the fixture is destroyed.
  engine::TestHarness h;
  LayeredPicture picture = Picture();
  GameObject* root = nullptr;
};

TEST_F(PsbGeneratorTest, BeforeAnyDifferenceBothPicturesShowTheCorrectScene) {
  auto* left = Make(PsbGenerator::EState::AnswerPic, -3.2f, {});
  auto* right = Make(PsbGenerator::EState::WrongPic, 3.2f, {});
  for (auto* g : {left, right}) {
    EXPECT_TRUE(Layer(g, "target_0")->ActiveSelf());
    EXPECT_FALSE(Layer(g, "wrong_0")->ActiveSelf());
    EXPECT_FALSE(Layer(g, "wrong_2")->ActiveSelf());
    EXPECT_TRUE(g->HitAreas().empty());
    // Numbers 0 and 3 are the ones with both a target and a wrong layer. They are listed although
    // no difference is active here.
    EXPECT_EQ(g->OverlapLayers(), (std::vector<int>{0, 3}));
    EXPECT_EQ(g->Layers().size(), 7u);
  }
}

TEST_F(PsbGeneratorTest, EachKindOfDifferenceShowsAndTakesTapsOnBothPictures) {
  auto* left = Make(PsbGenerator::EState::AnswerPic, -3.2f, {0, 1, 2});
  auto* right = Make(PsbGenerator::EState::WrongPic, 3.2f, {0, 1, 2});
  struct Case {
    const char* layer;
    bool visibleLeft;
    bool visibleRight;
  };
  // Replaced: the target on the left, the wrong one on the right; vanished: left only; added: right only.
  for (const Case& c :
       {Case{"target_0", true, false}, Case{"wrong_0", false, true}, Case{"target_1", true, false},
        Case{"wrong_2", false, true}, Case{"target_3", true, true}, Case{"wrong_3", false, false}}) {
    EXPECT_EQ(Layer(left, c.layer)->ActiveSelf(), c.visibleLeft) << c.layer;
    EXPECT_EQ(Layer(right, c.layer)->ActiveSelf(), c.visibleRight) << c.layer;
  }
  // The replaced object answers over the wrong layer's (smaller) rectangle on both sides.
  for (float x : {-3.2f, 3.2f}) {
    auto* g = x < 0 ? left : right;
    // The wrong layer reaches 0.3 units from its centre, so 0.29 is inside and 0.4 is outside. The
    // target layer reaches 0.5, so a hit at 0.4 would mean its rectangle was used.
    EXPECT_TRUE(Hit(g, {x - 2 + 0.29f, 1})) << x;
    EXPECT_FALSE(Hit(g, {x - 2 + 0.4f, 1})) << x;
    EXPECT_TRUE(Hit(g, {x, 1.5f + 0.39f})) << x;
    EXPECT_TRUE(Hit(g, {x + 1.5f - 0.59f, -1})) << x;
    // target_3 is visible here on both pictures, yet being visible is not enough to take a tap.
    EXPECT_FALSE(Hit(g, {x + 2, 2})) << "inactive difference " << x;
    EXPECT_FALSE(Hit(g, {x, -2.5f})) << "scenery " << x;
  }
  // Three areas on each side, one per active number, even though each side hides one of those
  // objects: the added one on the left, the vanished one on the right.
  EXPECT_EQ(left->HitAreas().size(), 3u);
  EXPECT_EQ(right->HitAreas().size(), 3u);
}

TEST_F(PsbGeneratorTest, TheTargetsFollowTheWrongPicturesLayerOrder) {
  Make(PsbGenerator::EState::AnswerPic, -3.2f, {0, 1, 2});
  auto* right = Make(PsbGenerator::EState::WrongPic, 3.2f, {0, 1, 2});
  // The leftover entry shows that SetAnswerData replaces the list instead of appending to it,
  // which would give four targets.
  std::vector<WrongTarget> targets{{.ObjectName = "stale"}};
  right->SetAnswerData(targets);
  ASSERT_EQ(targets.size(), 3u);
  // A replaced difference is listed once, under its wrong layer; a vanished one has only its
  // target layer to be named by.
  EXPECT_EQ(targets[0].ObjectName, "wrong_0");
  EXPECT_EQ(targets[1].ObjectName, "target_1");
  EXPECT_EQ(targets[2].ObjectName, "wrong_2");
  // Positions are in world space: the picture's x of 3.2 plus the layer's -2 gives 1.2, and 3.2
  // plus 1.5 gives 4.7 for the added object.
  EXPECT_FLOAT_EQ(targets[0].Position.x, 1.2f);
  EXPECT_FLOAT_EQ(targets[0].Position.y, 1.0f);
  EXPECT_FLOAT_EQ(targets[2].Position.x, 4.7f);
  for (const WrongTarget& t : targets) {
    EXPECT_FALSE(t.IsFound);
    EXPECT_FALSE(t.HasHint);
  }
}

TEST_F(PsbGeneratorTest, ThreeActiveOfNineLeaveTheOthersUntouchable) {
  LayeredPicture nine;
  nine.layers.push_back({"bg", Square(600), {0, 0}});
  for (int n = 0; n < 9; ++n) {
    // Centres are 0.6 apart and the squares 0.4 wide, which leaves a gap of 0.2, so a tap on one
    // centre cannot touch a neighbour.
    const Vector2 at{-2.4f + 0.6f * n, 0};
    nine.layers.push_back({PsbGenerator::LayerName("target", n), Square(40), at});
    nine.layers.push_back({PsbGenerator::LayerName("wrong", n), Square(40), at});
  }
  // Has to come before Make, which instantiates whatever the member holds at that moment.
  picture = nine;
  auto* right = Make(PsbGenerator::EState::WrongPic, 3.2f, {1, 4, 7});
  std::vector<WrongTarget> targets;
  right->SetAnswerData(targets);
  ASSERT_EQ(targets.size(), 3u);
  for (int n = 0; n < 9; ++n) {
    const bool active = n == 1 || n == 4 || n == 7;
    EXPECT_EQ(Hit(right, {3.2f - 2.4f + 0.6f * n, 0}), active) << n;
    EXPECT_EQ(Layer(right, PsbGenerator::LayerName("wrong", n))->ActiveSelf(), active) << n;
    // An inactive number keeps its target layer on the wrong picture, so there it looks the same
    // as on the answer picture.
    EXPECT_EQ(Layer(right, PsbGenerator::LayerName("target", n))->ActiveSelf(), !active) << n;
  }
}

}  // namespace
}  // namespace tulvi::game::wrongpicture
