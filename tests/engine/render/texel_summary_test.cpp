// What the textured loop keeps about a texture: found once per change of the texels, whichever way they
// change (Apply or not), and the alpha cells laid out corner by corner.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/raster/texel_summary.h"
#include "engine/render/texture.h"

namespace tulvi::engine {
namespace {

TEST(TexelSummary, OneColourTexturesKeepTheAlphasOfEachCell) {
  // 3 x 2 texels, alpha 10 * (x + 1) + 100 * y.
  Texture2D t(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) t.SetPixel(x, y, {40, 50, 60, static_cast<uint8_t>(10 * (x + 1) + 100 * y)});
  const TexelSummary s(t.pixels().data(), 3, 2);
  ASSERT_TRUE(s.oneColour());
  EXPECT_EQ(s.colour().r, 40);
  EXPECT_EQ(s.colour().g, 50);
  EXPECT_EQ(s.colour().b, 60);
  // Cells (0, 0) and (1, 0): (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1) from the low byte up.
  EXPECT_EQ(s.alphaCells()[0], 10u | 20u << 8 | 110u << 16 | 120u << 24);
  EXPECT_EQ(s.alphaCells()[1], 20u | 30u << 8 | 120u << 16 | 130u << 24);
}

TEST(TexelSummary, ATexelOfAnotherColourMakesTheTextureGeneral) {
  for (Color32 odd : {Color32{41, 50, 60, 255}, Color32{40, 51, 60, 255}, Color32{40, 50, 61, 0}}) {
    Texture2D t(4, 4, {40, 50, 60, 255});
    t.SetPixel(3, 2, odd);
    EXPECT_FALSE(TexelSummary(t.pixels().data(), 4, 4).oneColour());
  }
}

TEST(TexelSummary, TooSmallTexturesAreNotSummarised) {
  EXPECT_EQ(TexelSummary::ForOrNull(Texture2D(1, 8)), nullptr);
  EXPECT_EQ(TexelSummary::ForOrNull(Texture2D(8, 1)), nullptr);
  EXPECT_EQ(TexelSummary::ForOrNull(Texture2D()), nullptr);
  EXPECT_NE(TexelSummary::ForOrNull(Texture2D(2, 2)), nullptr);
}

// A backdrop of one texel value is known as one; large textures keep no alpha cells.
TEST(TexelSummary, LargeTexturesKeepNoAlphaCells) {
  Texture2D plain(512, 512, {200, 220, 240, 255});
  const TexelSummary* s = TexelSummary::ForOrNull(plain);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->oneTexel());
  EXPECT_EQ(s->texel(), (Color32{200, 220, 240, 255}));
  EXPECT_EQ(s->alphaCells(), nullptr);
  plain.SetPixel(511, 511, {200, 220, 240, 254});
  s = TexelSummary::ForOrNull(plain);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->oneColour());
  EXPECT_FALSE(s->oneTexel());
  EXPECT_NE(TexelSummary::ForOrNull(Texture2D(16, 16))->alphaCells(), nullptr);
}

TEST(TexelSummary, OneTexelMeansColourAndAlphaAlike) {
  Texture2D t(4, 3, {10, 20, 30, 40});
  EXPECT_TRUE(TexelSummary(t.pixels().data(), 4, 3).oneTexel());
  t.SetPixel(2, 1, {10, 20, 30, 41});
  const TexelSummary alphaDiffers(t.pixels().data(), 4, 3);
  EXPECT_TRUE(alphaDiffers.oneColour());
  EXPECT_FALSE(alphaDiffers.oneTexel());
  t.SetPixel(2, 1, {11, 20, 30, 40});
  EXPECT_FALSE(TexelSummary(t.pixels().data(), 4, 3).oneTexel());
}

// Every way of changing texels, none of them calling Apply.
const std::function<void(Texture2D&)> CHANGES[] = {
    [](Texture2D& t) {
      t.SetPixel(1, 1, {1, 2, 3, 4});
    },
    [](Texture2D& t) {
      t.pixels()[5] = {1, 2, 3, 4};
    },
    [](Texture2D& t) {
      t.row(1)[1] = {1, 2, 3, 4};
    },
    [](Texture2D& t) {
      t.SetPixels32(std::vector<Color32>(16, {1, 2, 3, 4}));
    },
    [](Texture2D& t) { t.SetPixels(std::vector<Color>(16, Color(0.1f, 0.2f, 0.3f, 0.4f))); },
    [](Texture2D& t) {
      t.Reinitialize(4, 4, {1, 2, 3, 4});
    },
};

TEST(TexelSummary, FollowsEveryChangeOfTheTexels) {
  for (size_t i = 0; i < std::size(CHANGES); ++i) {
    SCOPED_TRACE(i);
    Texture2D t(4, 4, {200, 200, 200, 255});
    const uint64_t before = t.texelStamp();
    const TexelSummary* s = TexelSummary::ForOrNull(t);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->oneColour());
    EXPECT_EQ(s->colour().r, 200);
    CHANGES[i](t);
    EXPECT_NE(t.texelStamp(), before);
    s = TexelSummary::ForOrNull(t);
    ASSERT_NE(s, nullptr);
    // One texel changed makes it general; all of them changed makes it one colour again, another one.
    EXPECT_TRUE(!s->oneColour() || s->colour().r != 200);
  }
}

TEST(TexelSummary, StampsStayWhileTexelsAreOnlyReadAndDifferBetweenTextures) {
  Texture2D a(4, 4), b(4, 4);
  const uint64_t stamp = a.texelStamp();
  const Texture2D& readOnly = a;
  (void)readOnly.pixels();
  (void)readOnly.row(2);
  (void)a.GetPixel(1, 1);
  EXPECT_EQ(a.texelStamp(), stamp);
  EXPECT_NE(b.texelStamp(), stamp);
}

}  // namespace
}  // namespace tulvi::engine
