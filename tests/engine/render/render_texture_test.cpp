/*
 * Checks the life cycle of a render texture and the copying of pixels between textures and arrays.
 * A RenderTexture starts as a bare description, gets storage from Create or from the first draw,
 * and loses it on Release or SetSize. The readback tests use a pattern whose texels all differ, so
 * a block copied to the wrong place is noticed.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

TEST(RenderTexture, CreateReleaseAndRecreate) {
  RenderTexture rt(996, 544);
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_EQ(rt.width(), 996);
  EXPECT_EQ(rt.descriptor(), (RenderTextureDescriptor{996, 544, FilterMode::Point, TextureWrapMode::Clamp}));
  ASSERT_TRUE(rt.Create());
  rt.SetPixel(3, 4, {1, 2, 3, 4});
  // Taken after the write, so the later increase can only come from Release.
  uint64_t v = rt.version();
  rt.Release();
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_GT(rt.version(), v);
  EXPECT_EQ(rt.width(), 996);                           // the description stays
  EXPECT_EQ(rt.GetPixel(3, 4), (Color32{0, 0, 0, 0}));  // reads of a released texture are safe
  rt.SetPixel(3, 4, {9, 9, 9, 9});                      // and writes are ignored
  EXPECT_EQ(rt.Sample(0.5f, 0.5f), Color::Clear());
  ASSERT_TRUE(rt.Create());
  // Neither the first value nor the ignored write comes back: new storage starts at zero.
  EXPECT_EQ(rt.GetPixel(3, 4), (Color32{0, 0, 0, 0}));
}

TEST(RenderTexture, DrawingCreatesAReleasedTexture) {
  RenderTexture rt(4, 4);
  Material m(BuiltinShaders::UNLIT_COLOR);
  // The quad spans -1 to 1, enough to fill the target in device coordinates, and no colour is set,
  // so white is the material's default.
  Graphics::DrawMeshNow(rt, *testing::SwatchQuad(2, 2), Matrix4x4(1.0f), m);
  EXPECT_TRUE(rt.IsCreated());
  EXPECT_EQ(rt.GetPixel(0, 0), (Color32{255, 255, 255, 255}));
}

TEST(RenderTexture, InvalidSizesYieldNothing) {
  LogCapture capture;
  EXPECT_EQ(RenderTexture::CreateOrNull(0, 10), nullptr);
  EXPECT_EQ(RenderTexture::CreateOrNull(10, -1), nullptr);
  EXPECT_TRUE(capture.ContainsFragment("invalid size"));
}

TEST(RenderTexture, SetSizeReleasesAndDescribesTheNewSize) {
  auto rt = RenderTexture::CreateOrNull(8, 8, "backLayer");
  rt->SetSize(16, 4);
  // The old storage is gone at once; the new size gets its own only with Create.
  EXPECT_FALSE(rt->IsCreated());
  ASSERT_TRUE(rt->Create());
  EXPECT_EQ(rt->pixels().size(), 64u);
}

TEST(Readback, ReadPixelsCopiesABlockAndClipsIt) {
  auto src = testing::PointPatternTexture(4, 3);
  Texture2D dst(3, 3, {0, 0, 0, 0});
  uint64_t v = dst.version();
  // The source has columns 2 to 3 and rows 1 to 2 of the block, which go to columns 1 to 2 and
  // rows 0 to 1. Texels outside that keep their old value.
  EXPECT_TRUE(dst.ReadPixels(*src, 2, 1, 4, 4, 1, 0));  // only 2 x 2 of it exists in both
  EXPECT_GT(dst.version(), v);
  EXPECT_EQ(dst.GetPixel(1, 0), testing::PatternTexel(2, 1));
  EXPECT_EQ(dst.GetPixel(2, 1), testing::PatternTexel(3, 2));
  EXPECT_EQ(dst.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(dst.GetPixel(1, 2), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(dst.ReadPixels(*src, 10, 10, 2, 2));
  EXPECT_TRUE(dst.ReadPixels(*src, -1, -1, 2, 2));  // a block hanging off the corner copies its inside
  // Clipping shifts the destination too: source (0, 0) is one texel into the block, so it lands on
  // (1, 1).
  EXPECT_EQ(dst.GetPixel(1, 1), testing::PatternTexel(0, 0));
}

TEST(Readback, GetAndSetPixelsRoundTripAndRejectWrongSizes) {
  auto t = testing::PointPatternTexture(2, 2);
  std::vector<Color> colors = t->GetPixels();
  ASSERT_EQ(colors.size(), 4u);
  Texture2D copy(2, 2);
  EXPECT_TRUE(copy.SetPixels(colors));
  EXPECT_EQ(copy.pixels(), t->pixels());
  LogCapture capture;
  EXPECT_FALSE(copy.SetPixels(std::vector<Color>(3)));
  EXPECT_FALSE(copy.SetPixels32(std::vector<Color32>(5)));
  // A rejected array leaves the texels untouched, with no partial write.
  EXPECT_EQ(copy.pixels(), t->pixels());
  // Five texels are asked for from column 1 of a texture two wide, so the result shrinks to the
  // one that exists.
  EXPECT_EQ(t->GetPixels32(1, 0, 5, 1), (std::vector<Color32>{testing::PatternTexel(1, 0)}));
}

}  // namespace
}  // namespace tulvi::engine
