// Zoom and pan of the colouring canvas: two fingers as on a phone, the brush size that follows the zoom,
// the zoom reset button, and the camera's bounds and size limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/sketchbook/sketchbook_scene_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

class SketchbookCameraTest : public SketchbookSceneTest {
 protected:
  static constexpr Vector2 CENTRE{640, 380};
  // Two fingers land 200 pixels apart, take hold (past the drag threshold, in parallel), then move by
  // `each` (left finger) and `-each` mirrored or `each` for both (parallel) per frame for `frames` frames.
  void TwoFingers(Vector2 left, Vector2 right, bool parallel, int frames) {
    Vector2 a = CENTRE - Vector2(100, 0), b = CENTRE + Vector2(100, 0);
    Fingers({{0, BEGAN, a}, {1, BEGAN, b}});
    const Vector2 hold{12, 0};
    a += parallel ? hold : -hold;
    b += hold;
    Fingers({{0, MOVED, a}, {1, MOVED, b}});
    for (int i = 0; i < frames; ++i) {
      a += left;
      b += parallel ? left : right;
      Fingers({{0, MOVED, a}, {1, MOVED, b}});
    }
    Fingers({{0, ENDED, a}, {1, ENDED, b}});
  }
  Vector3 CameraAt() const { return Camera()->GetTransform()->Position(); }
  bool IsFinite(Vector3 p) const { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
};

TEST_F(SketchbookCameraTest, APinchStepZoomsByItsSizeUpTo40AndBy10BeyondFifty) {
  struct Case {
    float spread;  // pixels the fingers move apart in one frame
    float zoom;    // how much smaller the view gets
  };
  for (const Case& c : {Case{10, 10}, Case{30, 30}, Case{41, 0}, Case{50, 0}, Case{51, 10}, Case{200, 10}}) {
    Open();
    const float before = CameraSize();
    TwoFingers({-c.spread / 2, 0}, {c.spread / 2, 0}, false, 1);
    EXPECT_FLOAT_EQ(before - CameraSize(), c.zoom) << "spread " << c.spread;
  }
}

TEST_F(SketchbookCameraTest, FingersSpreadingSteadilyZoomInAllTheWayAndPaintNothing) {
  Open();
  Vector2 a{540, 380}, b{740, 380};
  Fingers({{0, BEGAN, a}, {1, BEGAN, b}});
  for (int i = 0; i < 30; ++i) {
    a -= Vector2(3.33f, 0);
    b += Vector2(3.33f, 0);
    Fingers({{0, MOVED, a}, {1, MOVED, b}});
  }
  Fingers({{0, ENDED, a}, {1, ENDED, b}});
  // 200 more pixels between the fingers (less what the drag threshold takes): about that much less width.
  EXPECT_LT(CameraSize(), 352 - 150 / Camera()->aspect());
  EXPECT_GT(CameraSize(), 352 - 200 / Camera()->aspect());
  EXPECT_TRUE(IsWhite(Pixel(400, 272))) << "no dot where the fingers landed";
  EXPECT_TRUE(IsWhite(Pixel(596, 272)));
  EXPECT_FALSE(Controller()->HasUndo()) << "a pinch is no undo step";
  EXPECT_EQ(Tool()->brush->name, "CrayonTool");
}

TEST_F(SketchbookCameraTest, APinchStepOf41IsIgnoredAnd10ZoomsBy10) {
  Open();
  ScreenCameraController* camera = ScreenCamera();
  const float before = CameraSize();
  camera->HandleZoomOnTouch(41);
  EXPECT_FLOAT_EQ(CameraSize(), before);
  camera->HandleZoomOnTouch(0);
  EXPECT_FLOAT_EQ(CameraSize(), before);
  camera->HandleZoomOnTouch(10);
  EXPECT_FLOAT_EQ(CameraSize(), before - 10);
}

TEST_F(SketchbookCameraTest, ParallelFingersPanAZoomedCanvasAndLeaveAnUnzoomedOneAlone) {
  Open();
  const Vector3 start = CameraAt();
  TwoFingers({20, 0}, {20, 0}, true, 5);
  EXPECT_EQ(CameraAt(), start);
  EXPECT_FLOAT_EQ(CameraSize(), ScreenCamera()->cameraSize.GetDefaultOrthographic());

  ScreenCamera()->cameraSize.SetCameraNewOrthoSize(176);
  h().RunSeconds(0.5);
  const Vector3 zoomed = CameraAt();
  TwoFingers({20, 0}, {20, 0}, true, 5);
  // The page follows the fingers to the right: the camera goes left, by the fingers' way in page units
  // (100 pixels at 176 / 360 units a pixel).
  EXPECT_NEAR(CameraAt().x, zoomed.x - 100 * 176.0f / 360, 2);
  EXPECT_NEAR(CameraAt().y, zoomed.y, 1);
  EXPECT_FLOAT_EQ(CameraSize(), 176);
  EXPECT_EQ(Tool()->brush->name, "CrayonTool") << "the tool's brush is back after the pan";
}

TEST_F(SketchbookCameraTest, FingersSpreadingFarWhilePanningStopAtTheClosestView) {
  Open();
  CameraSizeHandler& size = ScreenCamera()->cameraSize;
  size.SetCameraNewOrthoSize(176);
  h().RunSeconds(0.5);
  Vector2 a = CENTRE - Vector2(100, 0), b = CENTRE + Vector2(100, 0);
  Fingers({{0, BEGAN, a}, {1, BEGAN, b}});
  for (int i = 0; i < 3; ++i) {
    a += Vector2(12, 0);
    b += Vector2(12, 0);
    Fingers({{0, MOVED, a}, {1, MOVED, b}});
  }
  ASSERT_EQ(Tool()->brush->name, "MagnifierTool") << "the fingers hold the page";
  // Far more spread than the view has size (on the screen still): the resize would go below zero.
  a = {140, a.y};
  b = {1140, b.y};
  Fingers({{0, MOVED, a}, {1, MOVED, b}});
  EXPECT_FLOAT_EQ(CameraSize(), size.MinSize());
  EXPECT_TRUE(IsFinite(CameraAt()));
  Fingers({{0, ENDED, a}, {1, ENDED, b}});
  EXPECT_TRUE(IsFinite(CameraAt()));
  Stroke({300, 460}, {320, 460});
  EXPECT_TRUE(IsFinite(CameraAt()));
}

TEST_F(SketchbookCameraTest, TheBrushKeepsItsSizeOnScreen) {
  Open();
  struct Case {
    float size, scale;
  };
  for (const Case& c : {Case{352, 1}, Case{176, 0.5f}, Case{35.2f, 0.2f}, Case{17.6f, 0.2f}}) {
    Camera()->orthographicSize = c.size;
    h().RunFrames(1);
    EXPECT_FLOAT_EQ(Tool()->scale, c.scale) << c.size;
  }
}

TEST_F(SketchbookCameraTest, TheZoomResetButtonResetsTheViewAndThenTurnsOff) {
  Open();
  EXPECT_FALSE(ZoomButton()->IsEnabled());
  TwoFingers({-10, 0}, {10, 0}, false, 4);
  h().RunFrames(1);
  ASSERT_LT(CameraSize(), 352);
  EXPECT_TRUE(ZoomButton()->IsEnabled());
  TapUi("Canvas/BtnZoom");
  h().RunSeconds(0.7);
  EXPECT_FLOAT_EQ(CameraSize(), 352);
  EXPECT_FALSE(ZoomButton()->IsEnabled());
  EXPECT_FALSE(ZoomButton()->IsAnimating());
  // Off, a tap does nothing.
  TapUi("Canvas/BtnZoom");
  EXPECT_FALSE(ZoomButton()->IsAnimating());
}

TEST_F(SketchbookCameraTest, AViewWiderThanTheAllowedAreaIsCentredAndSizesStayWithinTheirLimits) {
  Open();
  CameraSizeHandler& size = ScreenCamera()->cameraSize;
  // No margin: the whole view is wider and taller than the page.
  size.canvasMargin = {0, 0};
  Camera()->GetTransform()->SetPosition({150, -90, -500});
  size.CheckBounds();
  EXPECT_EQ(CameraAt(), Vector3(0, 0, -500));

  size.canvasMargin = {130, 100};
  for (float asked : {0.0f, -50.0f, -1e9f, 1e9f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    size.SetCameraNewOrthoSize(asked);
    EXPECT_GE(CameraSize(), size.MinSize()) << asked;
    EXPECT_LE(CameraSize(), size.MaxSize()) << asked;
    EXPECT_TRUE(std::isfinite(CameraSize()));
    EXPECT_TRUE(IsFinite(CameraAt())) << asked;
  }
  EXPECT_FLOAT_EQ(size.MinSize(), 88);
  // A pinch closing by far more than the view can widen stays at the widest view.
  size.SetCameraNewOrthoSize(300);
  TwoFingers({60, 0}, {-60, 0}, false, 1);
  EXPECT_FLOAT_EQ(CameraSize(), 352);
  EXPECT_TRUE(IsFinite(CameraAt()));
  Stroke({300, 460}, {600, 460});
  EXPECT_FALSE(IsWhite(Pixel(450, 460))) << "strokes still land where the finger is";
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
