#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/sprite_mask_composer.h"
#include "render_test_support.h"

namespace tulvi::engine {
namespace {

// A 8 x 4 picture: left half red, right half green. A 4 x 4 mask: opaque lower half, 50% upper-left,
// transparent upper-right. 1 pixel per unit so that placements are in texels.
struct Fixture {
  std::shared_ptr<Texture2D> pictureTex = std::make_shared<Texture2D>(8, 4, Color32{255, 0, 0, 255});
  std::shared_ptr<Texture2D> maskTex = std::make_shared<Texture2D>(4, 4, Color32{0, 0, 0, 0});
  SpritePtr picture, mask;
  Fixture() {
    pictureTex->filterMode = maskTex->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y)
      for (int x = 4; x < 8; ++x) pictureTex->SetPixel(x, y, {0, 255, 0, 255});
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        maskTex->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(y < 2 ? 255 : x < 2 ? 128 : 0)});
    picture = Sprite::Create(pictureTex, Rect{0, 0, 8, 4}, {0.5f, 0.5f}, 1.0f);
    mask = Sprite::Create(maskTex, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 1.0f);
  }
};

Matrix4x4 At(float x, float y) {
  return glm::translate(Matrix4x4(1.0f), Vector3(x, y, 0));
}

TEST(SpriteMask, CutsTheSpriteByTheMasksAlphaWhereTheMaskLies) {
  Fixture f;
  SpriteMaskComposer composer;
  // Mask centred 2 units right of the picture's centre: it covers the picture's right (green) half.
  SpritePtr piece = composer.ComposeOrNull(f.picture, At(10, 5), f.mask, At(12, 5));
  ASSERT_NE(piece, nullptr);
  const Texture2D& t = *piece->texture();
  ASSERT_EQ(t.width(), 4);
  EXPECT_EQ(piece->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(t.GetPixel(1, 3), (Color32{0, 255, 0, 128}));
  EXPECT_EQ(t.GetPixel(3, 3).a, 0);
  // Two units to the left instead: the left half of the mask sees red, beyond the picture nothing.
  SpritePtr left = composer.ComposeOrNull(f.picture, At(10, 5), f.mask, At(8, 5));
  EXPECT_EQ(left->texture()->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
  SpritePtr outside = composer.ComposeOrNull(f.picture, At(10, 5), f.mask, At(17, 5));
  EXPECT_EQ(outside->texture()->GetPixel(0, 0).a, 0);  // off the picture's right edge
}

TEST(SpriteMask, RotatedPlacementsAndHardCutoff) {
  Fixture f;
  SpriteMaskComposer composer;
  // The picture turned by 180 degrees about its centre: its green half now lies on the left.
  Matrix4x4 turned = glm::rotate(At(0, 0), glm::radians(180.0f), Vector3(0, 0, 1));
  SpritePtr piece = composer.ComposeOrNull(f.picture, turned, f.mask, At(-2, 0), {.alphaCutoff = 0.6f});
  const Texture2D& t = *piece->texture();
  EXPECT_EQ(t.GetPixel(1, 1), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(t.GetPixel(1, 3).a, 0);  // 50% mask alpha is below the cutoff
}

TEST(SpriteMask, CacheAnswersRepeatsAndNoticesChanges) {
  Fixture f;
  SpriteMaskComposer composer;
  SpritePtr a = composer.ComposeOrNull(f.picture, At(0, 0), f.mask, At(2, 0));
  // Moving both together keeps their relative placement: same result, no work.
  SpritePtr b = composer.ComposeOrNull(f.picture, At(5, 7), f.mask, At(7, 7));
  EXPECT_EQ(a, b);
  EXPECT_EQ(composer.hits(), 1u);
  EXPECT_EQ(composer.misses(), 1u);
  // A different relative placement or cutoff is a new entry.
  EXPECT_NE(composer.ComposeOrNull(f.picture, At(0, 0), f.mask, At(1, 0)), a);
  EXPECT_NE(composer.ComposeOrNull(f.picture, At(0, 0), f.mask, At(2, 0), {.alphaCutoff = 0.5f}), a);
  EXPECT_EQ(composer.size(), 3u);
  // Changing the picture's texels (a new version) composes again.
  f.pictureTex->SetPixel(4, 0, {0, 0, 255, 255});
  f.pictureTex->Apply();
  SpritePtr c = composer.ComposeOrNull(f.picture, At(0, 0), f.mask, At(2, 0));
  EXPECT_NE(c, a);
  EXPECT_EQ(c->texture()->GetPixel(0, 0), (Color32{0, 0, 255, 255}));
  // Entries of sprites that no longer exist are dropped.
  f.mask.reset();
  Fixture g;
  composer.ComposeOrNull(g.picture, At(0, 0), g.mask, At(0, 0));
  EXPECT_EQ(composer.size(), 1u);
}

TEST(SpriteMask, MissingInputsYieldNothing) {
  Fixture f;
  SpriteMaskComposer composer;
  LogCapture capture;
  EXPECT_EQ(composer.ComposeOrNull(nullptr, At(0, 0), f.mask, At(0, 0)), nullptr);
  EXPECT_EQ(composer.ComposeOrNull(f.picture, At(0, 0), Sprite::Create(nullptr), At(0, 0)), nullptr);
  EXPECT_TRUE(capture.ContainsFragment("SpriteMaskComposer"));
}

TEST(SpriteMask, ASpriteScaledToNothingComposesNothingAndLeavesTheCacheSound) {
  Fixture f;
  SpriteMaskComposer composer;
  // A piece growing in from scale 0: picture and mask flattened together.
  const Matrix4x4 flat = glm::scale(At(10, 5), Vector3(0, 0, 1));
  EXPECT_EQ(composer.ComposeOrNull(f.picture, flat * At(-2, 0), f.mask, flat), nullptr);
  EXPECT_EQ(composer.size(), 0u);
  // Once it has a size, the cut is the real one.
  SpritePtr piece = composer.ComposeOrNull(f.picture, At(10, 5), f.mask, At(12, 5));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->texture()->GetPixel(0, 0), (Color32{0, 255, 0, 255}));
}

TEST(SpriteMask, CacheIsBoundedByItsCapacity) {
  Fixture f;
  SpriteMaskComposer composer(2);
  for (int i = 0; i < 5; ++i)
    composer.ComposeOrNull(f.picture, At(0, 0), f.mask, At(static_cast<float>(i), 0));
  EXPECT_EQ(composer.size(), 2u);
}

}  // namespace
}  // namespace tulvi::engine
