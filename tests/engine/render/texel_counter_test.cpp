/*
 * Counts texels by predicate and by channel histogram on tiny textures whose results can be worked
 * out by hand. Histogram calls add to whatever the counter buffer already holds, so it is cleared
 * before the first one.
 */
#include <gtest/gtest.h>

#include "engine/render/texel_counter.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

TEST(TexelCounter, CountsTexelsMatchingAPredicateInARegion) {
  Texture2D t(10, 4, {0, 0, 0, 0});
  for (int x = 0; x < 6; ++x) t.SetPixel(x, 1, {0, 0, 0, 200});
  auto cleared = [](Color32 c) { return c.a > 0; };
  EXPECT_EQ(TexelCounter::Count(t, cleared), 6);
  // Matching texels are x 0 to 5 in row 1; from column 4 on, only 4 and 5 remain.
  EXPECT_EQ(TexelCounter::Count(t, cleared, PixelRect{4, 0, 20, 4}), 2);  // clipped to the texture
  EXPECT_EQ(TexelCounter::Count(t, cleared, PixelRect{7, 0, 3, 4}), 0);   // empty region
  RenderTexture released(5, 5);
  EXPECT_EQ(TexelCounter::Count(released, cleared), 0);
}

TEST(TexelCounter, HistogramOfAChannelFillsTheCounterBuffer) {
  Texture2D mask(4, 2, {0, 0, 0, 0});
  const uint8_t alphas[] = {0, 1, 2, 3, 128, 200, 254, 255};
  for (int i = 0; i < 8; ++i) mask.SetPixel(i % 4, i / 4, {0, 0, 0, alphas[i]});
  // 128 counters for 256 values put two neighbouring values in each: 200 / 2 = 100, 255 / 2 = 127.
  CounterBuffer counters(128);
  counters.Clear();
  TexelCounter::AddHistogram(mask, EColorChannel::Alpha, counters);
  EXPECT_EQ(counters[0], 2u);    // 0 and 1
  EXPECT_EQ(counters[1], 2u);    // 2 and 3
  EXPECT_EQ(counters[64], 1u);   // 128
  EXPECT_EQ(counters[100], 1u);  // 200
  EXPECT_EQ(counters[127], 2u);  // 254 and 255
  uint32_t total = 0;
  for (uint32_t c : counters.data()) total += c;
  EXPECT_EQ(total, 8u);
  // Adding runs again accumulates, as a counter buffer does until it is cleared.
  TexelCounter::AddHistogram(mask, EColorChannel::Red, counters, PixelRect{0, 0, 2, 1});
  // Red is 0 everywhere, so the 2 x 1 region adds 2 to the 2 already there.
  EXPECT_EQ(counters[0], 4u);
  counters.Clear();
  EXPECT_EQ(counters[127], 0u);
  // With no counters, adding must write nothing.
  CounterBuffer none(0);
  TexelCounter::AddHistogram(mask, EColorChannel::Alpha, none);
  EXPECT_EQ(none.count(), 0);
}

}  // namespace
}  // namespace tulvi::engine
