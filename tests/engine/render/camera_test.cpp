/*
 * Checks a camera's conversions between world, viewport and screen space, its viewport rectangle,
 * the choice of main camera and the layer mask. The fixture reports a 1280 x 720 screen before
 * each test and resets that shared state afterwards, so the expected pixels depend on this size.
 * With an orthographic size of 3.6 the full view is 7.2 units high, which makes one world unit 100
 * pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Report({1280, 720}, false); }
  void TearDown() override { Screen::Reset(); }
  // Tags the object as a main camera unless told otherwise, so tests that need an ordinary camera
  // must pass false.
  Camera* MakeCamera(const char* name, Vector3 position, float size, bool main = true) {
    GameObject* go = GameObject::Create(name);
    if (main) go->SetTag(Camera::MAIN_CAMERA_TAG);
    go->GetTransform()->SetPosition(position);
    auto* c = go->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
  TestHarness harness;
};

TEST_F(CameraTest, ConversionTable) {
  struct Case {
    const char* what;
    Vector3 cameraPos;
    float size;
    Rect viewport;
    Vector3 world;
    // Pixels from the bottom-left corner, with z as the distance in front of the camera: a point
    // at z = 5 seen from z = -10 gives 15.
    Vector3 screen;
  };
  const Case cases[] = {
      {"centre", {0, 0, -10}, 3.6f, {0, 0, 1, 1}, {0, 0, 0}, {640, 360, 10}},
      {"top-right corner", {0, 0, -10}, 3.6f, {0, 0, 1, 1}, {6.4f, 3.6f, 0}, {1280, 720, 10}},
      {"bottom-left corner", {0, 0, -10}, 3.6f, {0, 0, 1, 1}, {-6.4f, -3.6f, 0}, {0, 0, 10}},
      {"moved camera", {2, 1, -10}, 3.6f, {0, 0, 1, 1}, {2, 1, 5}, {640, 360, 15}},
      {"zoomed in", {0, 0, -10}, 1.8f, {0, 0, 1, 1}, {1, -1, 0}, {640 + 200, 360 - 200, 10}},
      // Bars left and right: the camera fills the middle 960 x 720 pixels.
      {"pillarbox", {0, 0, -10}, 3.6f, {0.125f, 0, 0.75f, 1}, {0, 0, 0}, {640, 360, 10}},
      {"pillarbox edge", {0, 0, -10}, 3.6f, {0.125f, 0, 0.75f, 1}, {-4.8f, 3.6f, 0}, {160, 720, 10}},
      // Bars above and below: 1280 x 540 in the middle.
      {"letterbox edge",
       {0, 0, -10},
       3.6f,
       {0, 0.125f, 1, 0.75f},
       {3.6f * 1280.0f / 540.0f, -3.6f, 0},
       {1280, 90, 10}},
  };
  // Each row runs forwards and backwards, so a conversion and its inverse must agree. In the
  // letterbox row 540 pixels show 7.2 units, or 75 per unit, and the lower edge sits at 0.125 *
  // 720 = 90.
  for (const Case& c : cases) {
    Camera* cam = MakeCamera(c.what, c.cameraPos, c.size);
    cam->SetRect(c.viewport);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
    Vector3 vp = cam->WorldToViewportPoint(c.world);
    ExpectNear(cam->ViewportToWorldPoint(vp), c.world, c.what);
    ExpectNear(cam->ViewportToScreenPoint(vp), c.screen, c.what);
    ExpectNear(cam->ScreenToViewportPoint(c.screen), vp, c.what);
    // The flat map must land on the same pixels as the full conversion, without the depth.
    Camera::PixelMap map = cam->WorldToPixelMap();
    Vector2 px = map.Apply({c.world.x, c.world.y});
    EXPECT_NEAR(px.x, c.screen.x, 1e-2f) << c.what;
    EXPECT_NEAR(px.y, c.screen.y, 1e-2f) << c.what;
    Object::Destroy(cam->GetGameObject());
    // Runs a frame after the destroy so that the next row starts with this camera cleaned up.
    harness.RunFrames(1);
  }
}

TEST_F(CameraTest, RotatedCameraTurnsTheView) {
  Camera* cam = MakeCamera("cam", {0, 0, -10}, 3.6f);
  // Without the turn, (0, 1, 0) would appear 100 pixels above the centre, at (640, 460).
  cam->GetTransform()->SetEulerAngles({0, 0, 90});
  // The camera's right now points along world +y.
  ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {640 + 100, 360, 10}, "rotated");
}

TEST_F(CameraTest, PixelRectAspectAndClampedViewport) {
  Camera* cam = MakeCamera("cam", {0, 0, -10}, 5);
  // Clamping works on the edges, not the size: x runs from -0.5 to 0.5 and is cut to 0 to 0.5, so
  // the width becomes 0.5. The top edge at 2.25 is cut to 1, leaving a height of 0.75.
  cam->SetRect({-0.5f, 0.25f, 1.0f, 2.0f});
  EXPECT_EQ(cam->rect(), (Rect{0, 0.25f, 0.5f, 0.75f}));
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 180, 640, 540}));
  EXPECT_EQ(cam->pixelWidth(), 640);
  EXPECT_NEAR(cam->aspect(), 640.0f / 540.0f, 1e-6f);
  // A viewport without width has no usable ratio, and the camera reports 1 instead.
  cam->SetRect({0.5f, 0, 0, 1});
  EXPECT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllCamerasFollowDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("ui", {}, 5, /*main*/ false);
  ui->depth = 5;
  Camera* first = MakeCamera("first", {}, 5);
  Camera* second = MakeCamera("second", {}, 5);
  second->depth = -1;
  EXPECT_EQ(Camera::main(), first);
  // The list is sorted by rising depth and includes the untagged camera, while main ignores depth:
  // the second camera has the lower depth, yet the first one made is chosen.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first, ui}));
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  Object::Destroy(second->GetGameObject());
  EXPECT_EQ(Camera::main(), nullptr);  // unreachable at once
  // Enabling the component is not enough while its object is inactive; both must be on before it
  // can be main again.
  first->GetGameObject()->SetActive(false);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), nullptr);
  first->GetGameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, CullingMaskByLayer) {
  Camera* cam = MakeCamera("cam", {}, 5);
  cam->cullingMask = (1u << 0) | (1u << 8);
  EXPECT_TRUE(cam->CullsIn(0));
  EXPECT_TRUE(cam->CullsIn(8));
  EXPECT_FALSE(cam->CullsIn(5));
  // A 32-bit mask has bits 0 to 31 only, and shifting by 32 is undefined in C++, so this layer has
  // to be answered without the shift.
  EXPECT_FALSE(cam->CullsIn(32));
}

}  // namespace
}  // namespace tulvi::engine
