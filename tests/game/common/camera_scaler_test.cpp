#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_renderer.h"
#include "engine/testing/test_harness.h"
#include "game/common/camera_scaler.h"
#include "game/common/resolution_manager.h"

namespace tulvi::game::common {
namespace {

using engine::Rect;
using engine::Screen;

// Compares with a small tolerance, since the viewports come out of divisions.
void ExpectRect(const Rect& r, float x, float y, float w, float hgt) {
  EXPECT_NEAR(r.x, x, 1e-5f);
  EXPECT_NEAR(r.y, y, 1e-5f);
  EXPECT_NEAR(r.width, w, 1e-5f);
  EXPECT_NEAR(r.height, hgt, 1e-5f);
}

// On 1024 x 768 the height is (4/3) / (16/9) = 0.75 of the screen, which leaves (1 - 0.75) / 2 =
// 0.125 below. On 2340 x 1080 the width is about 0.82, with about 0.09 on each side.
TEST(CameraScaler, LetterboxKeepsTheSixteenByNineView) {
  // 16:9 fills the screen.
  ExpectRect(CameraScaler::LetterboxViewport(1280, 720), 0, 0, 1, 1);
  // 4:3: bars above and below.
  ExpectRect(CameraScaler::LetterboxViewport(1024, 768), 0, 0.125f, 1, 0.75f);
  // 19.5:9: bars left and right.
  const float b = 19.5f / 9.0f, r = 16.0f / 9.0f;
  ExpectRect(CameraScaler::LetterboxViewport(2340, 1080), (1 - r / b) / 2, 0, r / b, 1);
}

class CameraScalerScene : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(CameraScalerScene, TheMainCameraIsLetterboxedAndTheResolutionSetWhenCreated) {
  engine::TestHarness h;
  const auto [w, hgt] = GetParam();
  Screen::Reset();
  // Reported before the scene is loaded, because the viewport and the request are made when the
  // scaler is created.
  Screen::Report({w, hgt}, false);
  h.Scenes().Register("Game", [](engine::Scene&) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraScaler>();
  });
  h.Scenes().LoadScene("Game");
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // Takes the expected value from the function itself, so this shows only that the camera received
  // it; the formula is checked above.
  const Rect expected = CameraScaler::LetterboxViewport(static_cast<float>(w), static_cast<float>(hgt));
  ExpectRect(camera->rect(), expected.x, expected.y, expected.width, expected.height);
  std::optional<Screen::ResolutionRequest> request = Screen::TakeRequest();
  ASSERT_TRUE(request && request->size);
  EXPECT_EQ(request->size->x, 1280);
  // Whole-number division drops the fraction: 1024 x 768 gives 960, 2340 x 1080 gives 590 (from
  // 590.77) and 2732 x 2048 gives 959 (from 959.53).
  EXPECT_EQ(request->size->y, 1280 * hgt / w);
  EXPECT_FALSE(request->fullScreen);  // a desktop window keeps its mode
  Screen::Reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScalerScene,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2340, 1080},
                                           std::pair{2732, 2048}));

// A real SDL window (SDL's dummy video driver, whose desktop is 1024 x 768) drawn by the screen renderer, as
// the desktop program does: started at a size that is not 16:9, then switched to full screen the way F11
// does, then back and resized. Whatever the window's size, the 16:9 view fills its width or its height;
// the only bars are the letterbox's, on one axis.
class CameraScalerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("scaler", 0, 0, 1000, 800, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Screen::Reset();
    screen = engine::ScreenRenderer::CreateOrNull(renderer);
    ASSERT_NE(screen, nullptr);
    h.GetEngine().AddSystem(screen.get(), {engine::EFramePhase::FrameStart, engine::EFramePhase::Render});
    h.Scenes().Register("Game", [](engine::Scene&) {
      engine::GameObject* camera = engine::GameObject::Create("Main Camera");
      camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
      camera->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0, 0, 1, 1};
      camera->AddComponent<CameraScaler>();
    });
    h.Scenes().LoadScene("Game");
    Run();
  }
  void TearDown() override {
    if (screen) h.GetEngine().RemoveSystem(screen.get());
    screen.reset();
    Screen::Reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // A few frames, with the window's events handled between them as the program's loop does.
  void Run() {
    for (int i = 0; i < 4; ++i) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      h.RunFrames(1);
    }
  }
  // Whether the window shows the camera's blue (and not a black bar) at (x, y) of its drawing area.
  bool Shown(int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return false;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return b > 200 && r < 50 && g < 50;
  }
  // The window's drawing area is covered from edge to edge along one axis at least, at its middle.
  void ExpectFilled(engine::Vector2Int output) {
    const int w = output.x, hgt = output.y;
    const bool wide = static_cast<float>(w) / static_cast<float>(hgt) > CameraScaler::REFERENCE_ASPECT;
    EXPECT_TRUE(Shown(w / 2, hgt / 2));
    if (wide) {
      EXPECT_TRUE(Shown(w / 2, 1));
      EXPECT_TRUE(Shown(w / 2, hgt - 2));
    } else {
      EXPECT_TRUE(Shown(1, hgt / 2));
      EXPECT_TRUE(Shown(w - 2, hgt / 2));
    }
    const Rect expected = CameraScaler::LetterboxViewport(static_cast<float>(w), static_cast<float>(hgt));
    ExpectRect(engine::Camera::main()->rect(), expected.x, expected.y, expected.width, expected.height);
    EXPECT_EQ(Screen::size(), engine::Vector2Int(1280, 1280 * hgt / w));
  }

  engine::TestHarness h;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<engine::ScreenRenderer> screen;
};

TEST_F(CameraScalerWindow, TheViewFollowsTheFullScreenSwitchAndEveryResize) {
  EXPECT_EQ(Screen::outputSize(), engine::Vector2Int(1000, 800));
  ExpectFilled({1000, 800});

  Screen::SetFullScreen(true);
  Run();
  ASSERT_TRUE(Screen::fullScreen());
  EXPECT_EQ(Screen::outputSize(), engine::Vector2Int(1024, 768));
  ExpectFilled({1024, 768});

  Screen::SetFullScreen(false);
  Run();
  SDL_SetWindowSize(window, 1600, 600);
  Run();
  EXPECT_FALSE(Screen::fullScreen());
  EXPECT_EQ(Screen::outputSize(), engine::Vector2Int(1600, 600));
  ExpectFilled({1600, 600});
}

TEST(ResolutionManager, ChangesOfSizeOrResolutionAreAnnouncedBeforeTheyAreStored) {
  engine::TestHarness h;
  h.Scenes().Register("A", [](engine::Scene&) {});
  h.Scenes().LoadScene("A");
  ResolutionManager* manager = ResolutionManager::Instance();
  EXPECT_EQ(manager->currentSafetyArea, engine::Vector2(1280, 720));
  EXPECT_EQ(manager->GameRealSize(), engine::Vector2(0, 0));
  std::vector<engine::Vector2> seen;
  // Reads the size inside the event, so seen holds what a listener would find at that moment.
  manager->OnChangedResolution = [&] { seen.push_back(manager->GameRealSize()); };
  manager->SetGameRealSize({1280, 720});
  manager->SetGameRealSize({1280, 720});
  manager->SetGameRealResolution({2560, 1440});
  // Three calls but two events: the second call repeats the stored size and raises nothing.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], engine::Vector2(0, 0));  // raised before the new size was stored
  EXPECT_EQ(manager->GameRealSize(), engine::Vector2(1280, 720));
  EXPECT_EQ(manager->GameRealResolution(), engine::Vector2(2560, 1440));
}

}  // namespace
}  // namespace tulvi::game::common
