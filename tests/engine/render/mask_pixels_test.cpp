// Golden pixels of masked sprites: a picture cut by a piece shape, as a jigsaw piece is.
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;  // colours and Near

// A 100 x 100 disc: opaque inside radius 40, transparent outside.
SpritePtr Disc() {
  auto t = SolidTexture(100, 100, {255, 255, 255, 0});
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if ((x - 49.5f) * (x - 49.5f) + (y - 49.5f) * (y - 49.5f) < 40 * 40) t->SetPixel(x, y, WHITE);
  t->Apply();
  return Sprite::Create(t);
}

// A 400 x 200 picture: left half red, right half green.
SpritePtr Picture() {
  auto t = SolidTexture(400, 200, RED);
  for (int y = 0; y < 200; ++y)
    for (int x = 200; x < 400; ++x) t->SetPixel(x, y, GREEN);
  t->Apply();
  return Sprite::Create(t);
}

class MaskPixelsTest : public RenderFixture {
 protected:
  // A piece at world position at showing the picture shifted by offset, cut by the disc.
  GameObject* Piece(const std::string& name, Vector2 at, Vector2 offset, SpritePtr picture, SpritePtr disc) {
    GameObject* piece = GameObject::Create(name);
    piece->GetTransform()->SetPosition({at.x, at.y, 0});
    piece->AddComponent<SortingGroup>();
    GameObject* img = GameObject::Create("img", piece->GetTransform());
    img->GetTransform()->SetLocalPosition({offset.x, offset.y, 0});
    auto* r = img->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(picture));
    r->maskInteraction = ESpriteMaskInteraction::VisibleInsideMask;
    GameObject* mask = GameObject::Create("mask", piece->GetTransform());
    mask->AddComponent<SpriteMask>()->SetSprite(std::move(disc));
    return piece;
  }
};

TEST_F(MaskPixelsTest, PictureShowsOnlyInsideItsPieceShape) {
  camera->backgroundColor = {0, 0, 1, 1};
  SpritePtr picture = Picture(), disc = Disc();
  // Left piece shows the picture's left half under its disc, right piece the right half.
  Piece("left", {-2, 0}, {1, 0}, picture, disc);
  Piece("right", {2, 0}, {-1, 0}, picture, disc);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-2, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({-2, 0.35f}), RED));
  EXPECT_TRUE(Near(WorldPixel({-2, 0.45f}), BLUE));    // outside the disc
  EXPECT_TRUE(Near(WorldPixel({-2.3f, 0.3f}), BLUE));  // the disc's corner area
  EXPECT_TRUE(Near(WorldPixel({-1.0f, 0}), BLUE));     // the rest of the picture is cut away
  EXPECT_TRUE(Near(WorldPixel({2, 0}), GREEN));
  EXPECT_TRUE(Near(WorldPixel({2.45f, 0}), BLUE));

  // The composition is cached: moving a whole piece reuses it.
  GameObject* left = GameObject::Find("left");
  left->GetTransform()->SetPosition({-2, 1, 0});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-2, 1}), RED));
  EXPECT_TRUE(Near(WorldPixel({-2, 0}), BLUE));
}

TEST_F(MaskPixelsTest, MovingThePictureUnderTheMaskAndMaskingOff) {
  SpritePtr picture = Picture(), disc = Disc();
  GameObject* piece = Piece("piece", {0, 0}, {1, 0}, picture, disc);
  auto* img = piece->GetTransform()->Find("img")->GetGameObject()->GetComponent<SpriteRenderer>();
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), RED));
  img->GetTransform()->SetLocalPosition({-1, 0, 0});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), GREEN));
  // Without its mask nothing is visible inside the mask; without interaction the whole picture shows.
  piece->GetTransform()->Find("mask")->GetGameObject()->SetActive(false);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), BLACK));
  img->maskInteraction = ESpriteMaskInteraction::None;
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), GREEN));
  EXPECT_TRUE(Near(WorldPixel({-1.5f, 0}), RED));
}

TEST_F(MaskPixelsTest, TintAppliesToTheCutPicture) {
  auto white = Sprite::Create(SolidTexture(200, 200, WHITE));
  GameObject* piece = Piece("piece", {0, 0}, {0, 0}, white, Disc());
  auto* img = piece->GetTransform()->Find("img")->GetGameObject()->GetComponent<SpriteRenderer>();
  img->SetColor({1, 0, 0, 0.5f});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), {128, 0, 0, 255}, 1));
}

}  // namespace
}  // namespace tulvi::engine
