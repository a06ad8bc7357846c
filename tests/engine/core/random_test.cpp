/*
 * Checks the static random generator, whose draws all come from one shared sequence. The tests
 * therefore seed it, or save its state, right before the draws they want to see repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"

namespace tulvi::engine {
namespace {

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  Random::InitState(1234);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
  Random::InitState(1234);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 100), first[i]);

  // 4000 draws over 4 values average 1000 hits each, so the floor of 800 catches a skewed mapping
  // and still leaves room for chance.
  std::vector<int> hits(4, 0);
  for (int i = 0; i < 4000; ++i) {
    int v = Random::Range(0, 4);  // max exclusive
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    ++hits[v];
  }
  for (int h : hits) EXPECT_GT(h, 800);
  // A range that holds no value, empty or reversed, gives back its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(1.0f, 1.8f);  // max inclusive
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 1.8f);
    float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_LE(glm::length(Random::InsideUnitCircle()), 1.0f);
  }
  Random::State state = Random::GetState();
  int a = Random::Range(0, 1000000);
  Random::SetState(state);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  // This range is 2^32 - 1 wide, more than a signed 32-bit int can hold, and the maximum must
  // still be excluded.
  EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
}

TEST(RandomTest, ShuffleIsAPermutationAndFollowsTheSeed) {
  std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Random::InitState(7);
  std::vector<int> a = items;
  Random::Shuffle(a);
  Random::InitState(7);
  std::vector<int> b = items;
  Random::Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, items);
  // Sorting back to the input shows that no element was lost or doubled.
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, items);
}

}  // namespace
}  // namespace tulvi::engine
