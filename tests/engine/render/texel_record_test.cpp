// What the rasterizer keeps about a texture: found once per change of the texels, whichever way they
// change (Apply or not), the alpha cells laid out corner by corner, and the opaque runs for occluders.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/raster/texel_record.h"
#include "engine/render/texture.h"

namespace tulvi::engine {
namespace {

TEST(TexelRecord, OneColorTexturesKeepTheAlphasOfEachCell) {
  // 3 x 2 texels, alpha 10 * (x + 1) + 100 * y.
  Texture2D t(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) t.SetPixel(x, y, {40, 50, 60, static_cast<uint8_t>(10 * (x + 1) + 100 * y)});
  const TexelRecord s(t.pixels().data(), 3, 2);
  ASSERT_TRUE(s.IsOneColor());
  EXPECT_EQ(s.color().r, 40);
  EXPECT_EQ(s.color().g, 50);
  EXPECT_EQ(s.color().b, 60);
  // Cells (0, 0) and (1, 0): (x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1) from the low byte up.
  EXPECT_EQ(s.alphaCells()[0], 10u | 20u << 8 | 110u << 16 | 120u << 24);
  EXPECT_EQ(s.alphaCells()[1], 20u | 30u << 8 | 120u << 16 | 130u << 24);
}

TEST(TexelRecord, ATexelOfAnotherColourMakesTheTextureGeneral) {
  for (Color32 odd : {Color32{41, 50, 60, 255}, Color32{40, 51, 60, 255}, Color32{40, 50, 61, 0}}) {
    Texture2D t(4, 4, {40, 50, 60, 255});
    t.SetPixel(3, 2, odd);
    EXPECT_FALSE(TexelRecord(t.pixels().data(), 4, 4).IsOneColor());
  }
}

// Textures one texel wide or high have records (occluders read their opaque runs) but no alpha cells;
// textures without texels have none.
TEST(TexelRecord, TexturesUnderTwoByTwoKeepNoAlphaCells) {
  EXPECT_EQ(TexelRecord::ForOrNull(Texture2D()), nullptr);
  for (Texture2D thin : {Texture2D(1, 8), Texture2D(8, 1)}) {
    const TexelRecord* record = TexelRecord::ForOrNull(thin);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsOneColor());
    EXPECT_EQ(record->alphaCells(), nullptr);
  }
  EXPECT_NE(TexelRecord::ForOrNull(Texture2D(2, 2))->alphaCells(), nullptr);
}

// The opaque runs are the record's, kept while the texels stay and worked out again when they change.
TEST(TexelRecord, OpaqueRunsFollowTheTexels) {
  Texture2D t(6, 2, {9, 9, 9, 255});
  t.SetPixel(2, 0, {9, 9, 9, 254});
  const OpaqueTexels* opaque = TexelRecord::OpaqueTexelsOrNull(t);
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(TexelRecord::OpaqueTexelsOrNull(t), opaque);
  EXPECT_EQ(opaque->Common(0, 0).first, 3);
  EXPECT_EQ(opaque->Common(0, 0).end, 6);
  EXPECT_EQ(opaque->Common(1, 1).first, 0);
  t.SetPixel(4, 1, {9, 9, 9, 0});
  opaque = TexelRecord::OpaqueTexelsOrNull(t);
  ASSERT_NE(opaque, nullptr);
  EXPECT_EQ(opaque->Common(1, 1).first, 0);
  EXPECT_EQ(opaque->Common(1, 1).end, 4);
  EXPECT_EQ(TexelRecord::OpaqueTexelsOrNull(Texture2D()), nullptr);
}

// A backdrop of one texel value is known as one; large textures keep no alpha cells.
TEST(TexelRecord, LargeTexturesKeepNoAlphaCells) {
  Texture2D plain(512, 512, {200, 220, 240, 255});
  const TexelRecord* s = TexelRecord::ForOrNull(plain);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsOneTexel());
  EXPECT_EQ(s->texel(), (Color32{200, 220, 240, 255}));
  EXPECT_EQ(s->alphaCells(), nullptr);
  plain.SetPixel(511, 511, {200, 220, 240, 254});
  s = TexelRecord::ForOrNull(plain);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsOneColor());
  EXPECT_FALSE(s->IsOneTexel());
  EXPECT_NE(TexelRecord::ForOrNull(Texture2D(16, 16))->alphaCells(), nullptr);
}

TEST(TexelRecord, OneTexelMeansColorAndAlphaAlike) {
  Texture2D t(4, 3, {10, 20, 30, 40});
  EXPECT_TRUE(TexelRecord(t.pixels().data(), 4, 3).IsOneTexel());
  t.SetPixel(2, 1, {10, 20, 30, 41});
  const TexelRecord alphaDiffers(t.pixels().data(), 4, 3);
  EXPECT_TRUE(alphaDiffers.IsOneColor());
  EXPECT_FALSE(alphaDiffers.IsOneTexel());
  t.SetPixel(2, 1, {11, 20, 30, 40});
  EXPECT_FALSE(TexelRecord(t.pixels().data(), 4, 3).IsOneTexel());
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

TEST(TexelRecord, FollowsEveryChangeOfTheTexels) {
  for (size_t i = 0; i < std::size(CHANGES); ++i) {
    SCOPED_TRACE(i);
    Texture2D t(4, 4, {200, 200, 200, 255});
    const uint64_t before = t.texelStamp();
    const TexelRecord* s = TexelRecord::ForOrNull(t);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsOneColor());
    EXPECT_EQ(s->color().r, 200);
    CHANGES[i](t);
    EXPECT_NE(t.texelStamp(), before);
    s = TexelRecord::ForOrNull(t);
    ASSERT_NE(s, nullptr);
    // One texel changed makes it general; all of them changed makes it one colour again, another one.
    EXPECT_TRUE(!s->IsOneColor() || s->color().r != 200);
  }
}

TEST(TexelRecord, StampsStayWhileTexelsAreOnlyReadAndDifferBetweenTextures) {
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
