/*
 * Checks the static helpers of WrongPicStage that draw the active difference numbers, shuffle the
 * pictures, look up a stage's success count, pick a stage's picture and validate game data. The
 * tests involving chance reseed engine::Random before each draw, so a failure can be replayed from
 * its seed. The others feed small hand-made tables and compare the result with a value worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/wrongpicture/wrong_pic_stage.h"

namespace tulvi::game::wrongpicture {
namespace {

// Each entry is a separate object, so comparing pointers is enough to tell which picture ended up
// where.
std::vector<LayeredPicturePtr> Pictures(int count) {
  std::vector<LayeredPicturePtr> list;
  for (int i = 0; i < count; ++i) {
    auto picture = std::make_shared<LayeredPicture>();
    picture->name = "P" + std::to_string(i);
    list.push_back(picture);
  }
  return list;
}

TEST(WrongPicStageTest, ActiveDifferencesAreDistinctSortedAndAsMany) {
  for (int count : {0, 1, 3, 5, 7, 9}) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
      engine::Random::InitState(seed);
      const std::vector<int> active = WrongPicStage::GetTargetData(count);
      ASSERT_EQ(static_cast<int>(active.size()), count);
      EXPECT_TRUE(std::is_sorted(active.begin(), active.end()));
      // A set drops duplicates, so equal sizes prove that no number was drawn twice.
      EXPECT_EQ(std::set<int>(active.begin(), active.end()).size(), active.size());
      for (int n : active) {
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 8);
      }
    }
  }
}

TEST(WrongPicStageTest, EveryDifferenceNumberGetsChosenSometimes) {
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    for (int n : WrongPicStage::GetTargetData(3)) seen.insert(n);
  }
  // 200 draws of 3 give 600 picks, enough for each number from 0 to 8 to turn up; a missing one
  // points to a wrong range.
  EXPECT_EQ(seen.size(), 9u);
}

TEST(WrongPicStageTest, TwoPicturesAlwaysSwap) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    engine::Random::InitState(seed);
    auto list = Pictures(2);
    const auto first = list[0];
    WrongPicStage::PermuteTemplates(list);
    // With two pictures, swapping is the only order in which neither keeps its place, so the
    // result does not depend on the seed.
    EXPECT_EQ(list[1], first);
  }
}

TEST(WrongPicStageTest, NoPictureKeepsItsPlace) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    engine::Random::InitState(seed);
    const auto original = Pictures(20);
    auto list = original;
    WrongPicStage::PermuteTemplates(list);
    for (size_t i = 0; i < list.size(); ++i)
      EXPECT_NE(list[i], original[i]) << "seed " << seed << " at " << i;
    // Sorting both copies by pointer removes the order, so equality shows that no picture was lost
    // or duplicated.
    std::vector<LayeredPicturePtr> a = list, b = original;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
}

TEST(WrongPicStageTest, SmallListsPermuteSafely) {
  std::vector<LayeredPicturePtr> empty;
  WrongPicStage::PermuteTemplates(empty);
  EXPECT_TRUE(empty.empty());
  auto one = Pictures(1);
  const auto only = one[0];
  WrongPicStage::PermuteTemplates(one);
  EXPECT_EQ(one[0], only);
}

TEST(WrongPicStageTest, TheLastMatchingStageWinsAndAMissKeepsThePreviousCount) {
  // Stage 1 appears twice and the later count, 6, must win over 4. Stages 3 and -1 are not listed,
  // so they return the previous count passed in.
  const std::vector<WrongPicGameData::StageInfo> stages = {{0, 3}, {1, 4}, {1, 6}, {2, 5}};
  struct Case {
    int stage;
    int previous;
    int expected;
  };
  for (const Case& c : {Case{0, 9, 3}, Case{1, 9, 6}, Case{2, 9, 5}, Case{3, 5, 5}, Case{-1, 7, 7}}) {
    EXPECT_EQ(WrongPicStage::StageSuccessCount(stages, c.stage, c.previous), c.expected) << c.stage;
  }
}

TEST(WrongPicStageTest, SinglePlayStopsAtTheEndWhileVersusWraps) {
  const auto list = Pictures(3);
  EXPECT_EQ(WrongPicStage::TemplateForStage(list, 0, false), list[0]);
  EXPECT_EQ(WrongPicStage::TemplateForStage(list, 2, false), list[2]);
  EXPECT_EQ(WrongPicStage::TemplateForStage(list, 3, false), nullptr);
  EXPECT_EQ(WrongPicStage::TemplateForStage(list, 3, true), list[0]);
  // Versus wraps by the list size: 7 modulo 3 is 1.
  EXPECT_EQ(WrongPicStage::TemplateForStage(list, 7, true), list[1]);
  // An empty list has no size to wrap by, so it must give null even in versus.
  EXPECT_EQ(WrongPicStage::TemplateForStage({}, 0, true), nullptr);
}

TEST(WrongPicStageTest, GameDataIsCheckedByCategoryIndex) {
  WrongPicGameData data;
  data.gameData.resize(2);
  data.gameData[0].gameIndex = 0;
  // The entry at position 1 carries gameIndex 4, so accepting 4 and rejecting 1 shows that the
  // field is matched, not the position.
  data.gameData[1].gameIndex = 4;
  EXPECT_TRUE(WrongPicStage::CheckGameData(&data, 4));
  engine::LogCapture log;
  EXPECT_FALSE(WrongPicStage::CheckGameData(&data, 1));
  EXPECT_TRUE(log.ContainsFragment("Game data is not correct"));
  EXPECT_FALSE(WrongPicStage::CheckGameData(nullptr, 0));
}

}  // namespace
}  // namespace tulvi::game::wrongpicture
