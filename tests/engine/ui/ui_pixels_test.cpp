// Canvases drawn on the headless software screen: where graphics land, how images slice and fill, what
// masks clip, and how a camera canvas sorts among sprites.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/screen.h"
#include "engine/render/screen_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

// Pixels are compared exactly with these values. BLACK is what the tests expect wherever nothing
// was drawn.
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};

Texture2DPtr Solid(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture2D>(w, h, c);
  // Point filtering keeps neighbouring texels from blending, so a stretched texture still gives
  // exact colours right up to its colour edges.
  t->filterMode = FilterMode::Point;
  return t;
}

class UiPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = ScreenRenderer::CreateHeadlessOrNull({1280, 720});
    ASSERT_NE(screen, nullptr);
    // The engine gets a plain pointer while the fixture's unique_ptr keeps ownership, so the
    // screen must stay alive for as long as it is registered.
    f.h.GetEngine().AddSystem(screen.get(), {EFramePhase::FrameStart, EFramePhase::Render});
  }
  void TearDown() override {
    // The screen is unregistered before it is destroyed; the other way round the engine would hold
    // a dangling pointer.
    f.h.GetEngine().RemoveSystem(screen.get());
    screen.reset();
    Screen::Reset();
  }
  // Runs one frame and keeps a copy of its pixels. At reads that copy, so a change to the scene
  // shows up only after another Draw.
  void Draw() {
    f.h.RunFrames(1);
    frame = screen->ReadPixels();
  }
  // Pixel at a canvas point (units from the centre, y up) of the 1280 x 720 overlay canvas.
  Color32 At(float x, float y) {
    // The canvas centre is pixel (640, 360) and rows count upwards, so At(-50, 0) reads pixel
    // (590, 360). Valid x runs from -640 to just below 640, and y from -360 to just below 360.
    return frame->GetPixel(static_cast<int>(640 + x), static_cast<int>(360 + y));
  }

  UiFixture f;
  std::unique_ptr<ScreenRenderer> screen;
  Texture2DPtr frame;
};

TEST_F(UiPixels, ImagesDrawInHierarchyOrderWithTheirColours) {
  Image* back = f.MakeImage("Back", f.canvas->GetTransform(), {0, 0}, {200, 200});
  back->SetColor(Color::Red());
  Image* front = f.MakeImage("Front", f.canvas->GetTransform(), {50, 0}, {100, 100});
  front->SetColor(Color::Blue());
  Draw();
  // Back spans x from -100 to 100 and Front from 0 to 100, so -50 shows Back alone, while at 60
  // they overlap and the later sibling wins.
  EXPECT_EQ(At(-50, 0), RED);
  EXPECT_EQ(At(60, 0), BLUE);
  EXPECT_EQ(At(-150, 0), BLACK);
  // As first sibling Front is drawn before Back, which then covers it completely.
  front->GetTransform()->SetAsFirstSibling();
  Draw();
  EXPECT_EQ(At(60, 0), RED);
}

TEST_F(UiPixels, SlicedImagesKeepTheirBordersAndFilledImagesShowTheirAmount) {
  // A 30 x 30 sprite: a 10-texel green frame around a red middle.
  auto tex = Solid(30, 30, GREEN);
  // Texels 10 to 19 on both axes turn red, leaving 10 green texels on each side to match the
  // border below.
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 20; ++x) tex->SetPixel(x, y, RED);
  auto sprite = Sprite::Create(tex);
  sprite->border = {10, 10, 10, 10};
  Image* sliced = f.MakeImage("Panel", f.canvas->GetTransform(), {-300, 0}, {300, 200});
  sliced->SetSprite(sprite);
  sliced->type = Image::EType::Sliced;
  Image* bar = f.MakeImage("Bar", f.canvas->GetTransform(), {300, 0}, {200, 40});
  bar->SetSprite(Sprite::Create(Solid(8, 8, BLUE)));
  bar->type = Image::EType::Filled;
  bar->fillMethod = Image::EFillMethod::Horizontal;
  // The bar spans x from 200 to 400, so a quarter fill ends at 250: the samples at 205 and 245 are
  // blue and the one at 255 is not.
  bar->SetFillAmount(0.25f);
  Draw();
  // The panel's left edge is at -450, so this sample is 5 units in and the next one 15, on either
  // side of the 10-unit border. The two samples at y = 95 and 85 do the same below the top edge at
  // 100.
  EXPECT_EQ(At(-300 - 145, 0), GREEN);  // left border stays 10 wide
  EXPECT_EQ(At(-300 - 135, 0), RED);    // the middle stretches
  EXPECT_EQ(At(-300, 95), GREEN);
  EXPECT_EQ(At(-300, 85), RED);
  EXPECT_EQ(At(300 - 95, 0), BLUE);  // the first quarter of the bar
  EXPECT_EQ(At(300 - 55, 0), BLUE);
  EXPECT_EQ(At(300 - 45, 0), BLACK);
}

TEST_F(UiPixels, RadialFillCoversItsSweep) {
  Image* dial = f.MakeImage("Dial", f.canvas->GetTransform(), {0, 0}, {200, 200});
  dial->SetSprite(Sprite::Create(Solid(8, 8, GREEN)));
  dial->type = Image::EType::Filled;
  dial->fillMethod = Image::EFillMethod::Radial360;
  dial->fillOrigin = 2;  // top
  dial->fillClockwise = true;
  dial->SetFillAmount(0.25f);  // from the top, clockwise to the right
  Draw();
  // Measured clockwise from the top, (40, 80) is at about 27 degrees and (80, 40) at about 63,
  // both within the 90-degree sweep. (40, -80) is at about 153 and (-40, 80) at about 333, both
  // outside it.
  EXPECT_EQ(At(40, 80), GREEN);
  EXPECT_EQ(At(80, 40), GREEN);
  EXPECT_EQ(At(-40, 80), BLACK);
  EXPECT_EQ(At(40, -80), BLACK);
  dial->SetFillAmount(0.75f);
  Draw();
  // Three quarters sweep 270 degrees: (-80, -40) at about 243 is now covered, and (-40, 80) at
  // about 333 still is not.
  EXPECT_EQ(At(-80, -40), GREEN);
  EXPECT_EQ(At(-40, 80), BLACK);
}

TEST_F(UiPixels, RectMaskClipsChildrenAndCanvasGroupFades) {
  Image* view = f.MakeImage("View", f.canvas->GetTransform(), {0, 0}, {200, 100});
  // The view is fully transparent yet still clips, so the mask works from the rectangle and not
  // from what the image draws.
  view->SetColor({0, 0, 0, 0});
  view->GetGameObject()->AddComponent<RectMask2D>();
  Image* wide = f.MakeImage("Wide", view->GetTransform(), {0, 0}, {600, 50});
  wide->SetColor(Color::Green());
  RawImage* raw = f.MakeRect("Raw", f.canvas->GetTransform(), {0, 200}, {100, 100})
                      ->GetGameObject()
                      ->AddComponent<RawImage>();
  raw->SetTexture(Solid(4, 4, RED));
  raw->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Draw();
  // Wide reaches from -300 to 300 but the view only from -100 to 100, so the samples at 90 and 110
  // lie on either side of the mask's edge.
  EXPECT_EQ(At(90, 0), GREEN);
  EXPECT_EQ(At(110, 0), BLACK);  // outside the mask
  const Color32 half = At(0, 200);
  // Half of 255 over black is 127.5; the tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 0);
}

TEST_F(UiPixels, ACameraCanvasSortsAmongSprites) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag(Camera::MAIN_CAMERA_TAG);
  camGo->GetTransform()->SetPosition({0, 0, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  // Half the view height is 3.6 units, so 720 pixels show 7.2 units, or 100 pixels per unit. A
  // sprite at x = 0.5 is therefore centred 50 pixels right of the middle.
  cam->orthographicSize = 3.6f;
  cam->backgroundColor = {0, 0, 0, 1};
  GameObject* c = GameObject::Create("CameraCanvas");
  c->AddComponent<RectTransform>();
  Canvas* canvas = c->AddComponent<Canvas>();
  canvas->renderMode = ERenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 5;
  canvas->SetSortingOrder(1);
  c->AddComponent<CanvasScaler>();
  c->AddComponent<GraphicRaycaster>();
  Image* panel = f.MakeImage("Panel", c->GetTransform(), {0, 0}, {200, 200});
  panel->SetColor(Color::Blue());
  auto square = [&](const char* name, Color32 col, int order) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(Solid(100, 100, col)));
    r->SetSortingOrder(order);
    go->GetTransform()->SetPosition({0.5f, 0, 0});
    return r;
  };
  square("Below", RED, 0);
  SpriteRenderer* above = square("Above", GREEN, 2);
  // The helper puts both squares at x = 0.5; this one moves to the left so that each can be
  // compared with the panel separately.
  above->GetTransform()->SetPosition({-0.5f, 0, 0});
  Draw();
  EXPECT_EQ(At(60, 0), BLUE);    // the canvas (order 1) covers the sprite of order 0
  EXPECT_EQ(At(-60, 0), GREEN);  // and lies under the sprite of order 2
  EXPECT_EQ(At(150, 0), BLACK);
  // Pointers reach the camera canvas through the camera.
  PointerEventData probe;
  // The same spot as At(60, 0), given in screen pixels.
  probe.position = {640 + 60, 360};
  std::vector<RaycastResult> hits;
  f.eventSystem->RaycastAll(probe, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->Name(), "Panel");
  // The distance is measured from the camera to the canvas plane, so it equals planeDistance.
  EXPECT_NEAR(hits.front().distance, 5.0f, 1e-4);
}

}  // namespace
}  // namespace tulvi::engine
