// Golden pixels on the software renderer: what lies on top where sprites overlap.
#include "engine/render/sorting_group.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;  // colours and Near

class SortingPixelsTest : public test::RenderFixture {};

TEST_F(SortingPixelsTest, SpritesLandWhereTheCameraPutsThem) {
  camera->backgroundColor = {0, 0, 1, 1};
  Square("red", RED, {1, 1});  // 100 x 100 pixels centred on (740, 460)
  Draw();
  EXPECT_TRUE(Near(Pixel(740, 460), RED));
  EXPECT_TRUE(Near(Pixel(690, 410), RED));  // bottom-left pixel of the square
  EXPECT_TRUE(Near(Pixel(789, 509), RED));  // top-right pixel
  EXPECT_TRUE(Near(Pixel(689, 410), BLUE));
  EXPECT_TRUE(Near(Pixel(790, 509), BLUE));
  EXPECT_TRUE(Near(Pixel(740, 510), BLUE));
  EXPECT_TRUE(Near(Pixel(740, 409), BLUE));
}

TEST_F(SortingPixelsTest, LayersThenOrdersDecideWhatIsOnTop) {
  // Three squares overlapping at the origin, added in the reverse of their drawing order.
  auto* red = Square("red", RED, {0, 0}, 2);
  auto* green = Square("green", GREEN, {0.3f, 0}, 1);
  auto* blue = Square("blue", BLUE, {0.6f, 0}, 0);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.2f, 0}), RED));     // red over green
  EXPECT_TRUE(Near(WorldPixel({0.65f, 0}), GREEN));  // green over blue
  EXPECT_TRUE(Near(WorldPixel({0.45f, 0}), RED));    // red over both
  EXPECT_TRUE(Near(WorldPixel({0.9f, 0}), BLUE));

  // A back layer beats any order.
  red->SetSortingLayerName("Background");
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.2f, 0}), GREEN));
  // And a front layer beats the orders of the default layer.
  blue->SetSortingLayerName("Foreground");
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.45f, 0}), BLUE));
  // Equal layer and order: the later object in the tree is on top.
  green->SetSortingOrder(0);
  green->SetSortingLayerName("Foreground");
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.45f, 0}), BLUE));
}

TEST_F(SortingPixelsTest, SortingGroupKeepsItsPiecesTogether) {
  // A jigsaw-like piece: picture and border inside one group; a neighbour sprite sorts against the group.
  GameObject* piece = GameObject::Create("piece");
  auto* group = piece->AddComponent<SortingGroup>();
  group->SetSortingOrder(1);
  Square("picture", RED, {0, 0}, 0, 100, 100, piece->GetTransform());
  Square("border", GREEN, {0.3f, 0}, 50, 100, 100, piece->GetTransform());
  Square("neighbour", BLUE, {0.6f, 0}, 10);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.1f, 0}), GREEN));  // inside the group: border (50) over picture (0)
  EXPECT_TRUE(Near(WorldPixel({0.45f, 0}), BLUE));   // neighbour (10) over the whole group (1)

  group->SetSortingOrder(11);  // raised while held
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0.45f, 0}), GREEN));
  EXPECT_TRUE(Near(WorldPixel({0.85f, 0}), BLUE));
}

TEST_F(SortingPixelsTest, TintAlphaAndFlip) {
  auto* white = Square("white", {255, 255, 255, 255}, {0, 0});
  white->SetColor({1, 0.5f, 0, 1});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), {255, 128, 0, 255}, 1));

  white->SetColor({1, 1, 1, 0.5f});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), {128, 128, 128, 255}, 1));  // half white over black

  // A texture whose left half is red and right half green, mirrored.
  auto tex = test::SolidTexture(100, 100, RED);
  for (int y = 0; y < 100; ++y)
    for (int x = 50; x < 100; ++x) tex->SetPixel(x, y, GREEN);
  white->SetColor(Color::White());
  white->SetSprite(Sprite::Create(tex));
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.25f, 0}), RED));
  white->flipX = true;
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-0.25f, 0}), GREEN));
  EXPECT_TRUE(Near(WorldPixel({0.25f, 0}), RED));
}

TEST_F(SortingPixelsTest, RotatedAndScaledSprites) {
  auto* r = Square("bar", RED, {0, 0}, 0, 200, 20);  // 2 x 0.2 units
  r->GetTransform()->SetEulerAngles({0, 0, 90});
  r->GetTransform()->SetLocalScale({1.5f, 1, 1});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 1.4f}), RED));
  EXPECT_TRUE(Near(WorldPixel({0, 1.6f}), BLACK));
  EXPECT_TRUE(Near(WorldPixel({1.4f, 0}), BLACK));
}

TEST_F(SortingPixelsTest, CullingMaskDrawsOnlyChosenLayers) {
  auto* a = Square("a", RED, {-1, 0});
  auto* b = Square("b", GREEN, {1, 0});
  b->GetGameObject()->SetLayer(8);
  camera->cullingMask = ~(1u << 8);
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-1, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({1, 0}), BLACK));

  // A second camera drawing only layer 8 over the first.
  GameObject* go = GameObject::Create("Layer8Camera");
  go->GetTransform()->SetPosition({0, 0, -10});
  auto* second = go->AddComponent<Camera>();
  second->orthographicSize = 3.6f;
  second->cullingMask = 1u << 8;
  second->clearFlags = ECameraClearFlags::Nothing;
  second->depth = 1;
  Draw();
  EXPECT_TRUE(Near(WorldPixel({-1, 0}), RED));
  EXPECT_TRUE(Near(WorldPixel({1, 0}), GREEN));
  (void)a;
}

}  // namespace
}  // namespace tulvi::engine
