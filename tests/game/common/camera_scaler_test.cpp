/*
 * Checks how the game fits its 16:9 view to other screens. The letterbox formula is tested on its
 * own with worked numbers; then a scene with a scaled main camera is loaded for several screen
 * sizes, to show that the formula is applied and a resolution asked for. The last test follows the
 * resolution manager's change event. Screen keeps global state, so the scene test resets it at
 * both ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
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
