#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/sdl_screen_target.h"
#include "tests/engine/render/render_fixture.h"

namespace tulvi::engine {
namespace {

using namespace test;  // colours and Near

// Checks both drawing paths must pass.
class ScreenChecks : public test::RenderFixture {
 protected:
  void ExpectEmptyTexturesSkippedWithOneWarning() {
    auto* a = Square("a", RED, {0, 0});
    auto empty = std::make_shared<Texture2D>();
    empty->name = "nothing";
    a->SetSprite(Sprite::Create(empty, Rect{0, 0, 10, 10}));
    LogCapture capture;
    harness.RunFrames(3);
    EXPECT_EQ(capture.Count("texture \"nothing\" cannot be shown (no texels)"), 1);
    EXPECT_TRUE(Near(WorldPixel({0, 0}), BLACK));
  }

  void ExpectHeadlessResolutionChangeResizesTheSurface() {
    Square("a", RED, {0, 0});
    Draw();
    Screen::SetResolution(640, 480, false);
    Draw();
    EXPECT_EQ(screen->Size(), Vector2Int(640, 480));
    EXPECT_EQ(Screen::size(), Vector2Int(640, 480));
    EXPECT_EQ(screen->ReadPixels()->width(), 640);
    // The camera fills the new surface: 7.2 units over 480 pixels.
    EXPECT_TRUE(Near(Pixel(320, 240), RED));
    EXPECT_TRUE(Near(Pixel(320 + 34, 240), BLACK));
  }

  void ExpectHugeRotatedSpritesDrawnWhole() {
    auto* big = Square("big", RED, {0, 0}, 0, 2048, 2048);
    big->GetTransform()->SetEulerAngles({0, 0, 30});
    auto* flipped = Square("flipped", GREEN, {0, 0}, 1, 1500, 1500);
    flipped->flipX = true;
    flipped->GetTransform()->SetLocalScale({0.2f, 0.2f, 1});
    Draw();
    EXPECT_TRUE(Near(Pixel(1, 1), RED));
    EXPECT_TRUE(Near(Pixel(1279, 719), RED));
    EXPECT_TRUE(Near(Pixel(640, 360), GREEN));
    EXPECT_TRUE(Near(Pixel(640 + 160, 360), RED));
    EXPECT_EQ(screen->LastFrame().copies, 0);
  }
};

class ScreenRendererTest : public ScreenChecks {};

// The same screen drawing through SDL_Renderer calls (an accelerated window's path), on SDL's software
// renderer: its texture cache and its triangle splitting.
class SdlScreenRendererTest : public ScreenChecks {
 protected:
  void SetUp() override { Open({1280, 720}, ScreenRenderer::EDrawPath::Sdl); }
};

TEST_F(ScreenRendererTest, SoftwareScreensDrawOnTheCpuAndAcceleratedOnesThroughSdl) {
  EXPECT_TRUE(screen->DrawsOnCpu());
  Square("a", RED, {0, 0});
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), RED));
  EXPECT_EQ(screen->Textures().UploadCount(), 0u);  // textures are read where they are
  Open({1280, 720}, ScreenRenderer::EDrawPath::Sdl);
  EXPECT_FALSE(screen->DrawsOnCpu());
  Draw();
  EXPECT_TRUE(Near(WorldPixel({0, 0}), RED));
  EXPECT_EQ(screen->Textures().UploadCount(), 1u);
}

TEST_F(SdlScreenRendererTest, TexturesUploadOnlyWhenTheirVersionMoves) {
  auto* a = Square("a", RED, {-1, 0});
  auto* b = Square("b", GREEN, {1, 0});
  // Two renderers sharing one texture.
  auto* c = Square("c", GREEN, {2, 0});
  c->SetSprite(Sprite::Create(b->sprite()->texture(), Rect{0, 0, 50, 50}));
  Draw();
  EXPECT_EQ(screen->Textures().UploadCount(), 2u);
  harness.RunFrames(10);
  EXPECT_EQ(screen->Textures().UploadCount(), 2u);

  // Changing texels without Apply shows nothing new; Apply uploads once.
  auto tex = std::const_pointer_cast<Texture2D>(a->sprite()->texture());
  tex->SetPixel(50, 50, GREEN);
  Draw();
  EXPECT_EQ(screen->Textures().UploadCount(), 2u);
  tex->Apply();
  Draw();
  EXPECT_EQ(screen->Textures().UploadCount(), 3u);
  EXPECT_TRUE(Near(WorldPixel({-1.0f + 0.001f, 0.001f}), GREEN));
  harness.RunFrames(3);
  EXPECT_EQ(screen->Textures().UploadCount(), 3u);

  // A hidden renderer does not upload its texture.
  a->SetEnabled(false);
  tex->Apply();
  harness.RunFrames(3);
  EXPECT_EQ(screen->Textures().UploadCount(), 3u);
}

TEST_F(SdlScreenRendererTest, ScreenTexturesAreFreedWhenTheTextureDies) {
  auto* a = Square("a", RED, {0, 0});
  Draw();
  EXPECT_EQ(screen->Textures().Size(), 1u);
  a->SetSprite(Sprite::Create(test::SolidTexture(10, 10, GREEN)));  // the red texture dies here
  Draw();
  EXPECT_EQ(screen->Textures().Size(), 1u);
  EXPECT_EQ(screen->Textures().UploadCount(), 2u);
  Object::Destroy(a->GetGameObject());
  harness.RunFrames(2);
  EXPECT_EQ(screen->Textures().Size(), 0u);
}

TEST_F(ScreenRendererTest, EmptyTexturesAreSkippedWithOneWarning) {
  ExpectEmptyTexturesSkippedWithOneWarning();
}

TEST_F(SdlScreenRendererTest, EmptyTexturesAreSkippedWithOneWarning) {
  ExpectEmptyTexturesSkippedWithOneWarning();
}

class Hud : public Renderer {
 public:
  ERenderSpace RenderSpace() const override { return ERenderSpace::ScreenOverlay; }
  void Submit(DrawList& list, const RenderView& view) override {
    lastView = view;
    DrawState s{.clip = clip};
    Color32 c{255, 255, 255, 255};
    DrawVertex q[4] = {{{10, 10}, c, {}}, {{110, 10}, c, {}}, {{110, 60}, c, {}}, {{10, 60}, c, {}}};
    list.AddQuad(s, q);
  }
  std::optional<Rect> clip;
  RenderView lastView;
};

TEST_F(ScreenRendererTest, OverlayDrawsInScreenPixelsOverEveryCameraAndHonoursClips) {
  camera->SetRect({0.5f, 0, 0.5f, 1});  // the overlay ignores camera viewports
  Square("big", RED, {0, 0}, 1000, 2000, 2000);
  auto* hud = GameObject::Create("hud")->AddComponent<Hud>();
  hud->SetSortingLayerName("Background");  // the overlay is over the world whatever its layer
  Draw();
  EXPECT_EQ(hud->lastView.camera, nullptr);
  EXPECT_EQ(hud->lastView.targetSize, Vector2Int(1280, 720));
  EXPECT_TRUE(Near(Pixel(10, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(109, 59), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(110, 60), BLACK));
  EXPECT_TRUE(Near(Pixel(700, 300), RED));

  hud->clip = Rect{0, 0, 60, 720};
  Draw();
  EXPECT_TRUE(Near(Pixel(59, 30), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(Pixel(60, 30), BLACK));
}

TEST_F(ScreenRendererTest, ScreenshotsAreWrittenAsPng) {
  Square("a", RED, {0, 0});
  auto dir = std::filesystem::temp_directory_path() / ("tulvi-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // A folder that does not exist is more likely mistyped than wanted: it is not made.
  EXPECT_FALSE(screen->SaveScreenshot(dir / "now.png"));
  screen->RequestScreenshot(dir / "next.png");
  Draw();
  EXPECT_FALSE(std::filesystem::exists(dir));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(screen->SaveScreenshot(dir / "now.png"));
  screen->RequestScreenshot(dir / "next.png");
  EXPECT_FALSE(std::filesystem::exists(dir / "next.png"));
  Draw();
  for (const char* name : {"now.png", "next.png"}) {
    ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_GT(std::filesystem::file_size(dir / name), 100u);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(ScreenRendererTest, HeadlessResolutionChangeResizesTheSurface) {
  ExpectHeadlessResolutionChangeResizesTheSurface();
}

TEST_F(SdlScreenRendererTest, HeadlessResolutionChangeResizesTheSurface) {
  ExpectHeadlessResolutionChangeResizesTheSurface();
  EXPECT_EQ(screen->Textures().UploadCount(), 1u);  // a new renderer: a fresh cache
}

TEST_F(ScreenRendererTest, HugeRotatedSpritesAreDrawnWhole) {
  ExpectHugeRotatedSpritesDrawnWhole();
}

TEST_F(SdlScreenRendererTest, HugeRotatedSpritesAreDrawnWhole) {
  // Large textured triangles overflow SDL's software filler unless split.
  ExpectHugeRotatedSpritesDrawnWhole();
  EXPECT_GT(screen->LastFrame().geometryCalls, 0);
}

TEST_F(ScreenRendererTest, CopiedQuadsMeetingAtAFractionalPixelLeaveNoGap) {
  // Nine-slice panels of any size meet their pieces at fractions of a pixel, and their pieces are a
  // fraction of a pixel high or wide too.
  struct Case {
    float edge;   // where the pieces meet, world units from the centre
    float below;  // height of the lower piece and width of the left one, world units
    float above;  // height of the upper piece and width of the right one
  };
  for (const Case& c : {Case{0.0f, 1.0f, 1.0f}, Case{-0.893f, 0.72f, 1.786f}, Case{0.707f, 0.7213f, 1.3371f},
                        Case{0.25f, 0.505f, 0.495f}, Case{-0.0049f, 1.3333f, 0.6667f}}) {
    SCOPED_TRACE(c.edge);
    auto* low = Square("low", RED, {0, c.edge - c.below * 0.5f});
    low->GetTransform()->SetLocalScale({1, c.below, 1});
    auto* high = Square("high", GREEN, {0, c.edge + c.above * 0.5f});
    high->GetTransform()->SetLocalScale({1, c.above, 1});
    auto* left = Square("left", BLUE, {c.edge - c.below * 0.5f, -2.5f});
    left->GetTransform()->SetLocalScale({c.below, 1, 1});
    auto* right = Square("right", WHITE, {c.edge + c.above * 0.5f, -2.5f});
    right->GetTransform()->SetLocalScale({c.above, 1, 1});
    Draw();
    EXPECT_EQ(screen->LastFrame().copies, 4);
    const int edgeRow = 360 + static_cast<int>(c.edge * 100);
    for (int y = edgeRow - 20; y <= edgeRow + 20; ++y) EXPECT_NE(Pixel(640, y), BLACK) << "row " << y;
    const int edgeColumn = 640 + static_cast<int>(c.edge * 100);
    for (int x = edgeColumn - 20; x <= edgeColumn + 20; ++x)
      EXPECT_NE(Pixel(x, 110), BLACK) << "column " << x;
    for (auto* r : {low, high, left, right}) Object::Destroy(r->GetGameObject());
    harness.RunFrames(1);
  }
}

TEST_F(ScreenRendererTest, FrameStatsCountBatches) {
  for (int i = 0; i < 5; ++i) Square("s" + std::to_string(i), RED, {i * 0.5f, 0});
  Draw();
  EXPECT_EQ(screen->LastFrame().cameras, 1);
  EXPECT_EQ(screen->LastFrame().renderers, 5);
  EXPECT_EQ(screen->LastFrame().triangles, 10);
  EXPECT_EQ(screen->LastFrame().batches, 5);  // five textures
  EXPECT_EQ(screen->LastFrame().copies, 5);   // upright quads are copied
}

// A window resized by hand keeps its frame's logical size at 1280 wide in the window's shape: a screenshot
// is the window's picture, all of it.
TEST(SdlScreenTargetTest, AScreenshotOfAScaledFrameIsTheWholeOutput) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 700, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 1280, 1097), 0);
  SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
  SDL_RenderClear(renderer);
  {
    SdlTextureCache textures(renderer);
    SdlScreenTarget target(renderer, surface, textures);
    Texture2DPtr shot = target.ReadPixels();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 700);
    EXPECT_EQ(shot->height(), 600);
    for (Vector2Int p : {Vector2Int{0, 0}, Vector2Int{699, 0}, Vector2Int{0, 599}, Vector2Int{699, 599},
                         Vector2Int{350, 300}})
      EXPECT_TRUE(test::Near(shot->GetPixel(p.x, p.y), RED)) << p.x << "," << p.y;
    // The frame keeps its logical size.
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 1097);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tulvi::engine
