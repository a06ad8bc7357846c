#pragma once
// Scenes for the pixel tests: a headless screen on SDL's software renderer, a main camera and helpers
// that place solid-colour sprites. Pixels are read with the origin at the bottom-left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/screen_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine::test {

inline constexpr Color32 RED{255, 0, 0, 255};
inline constexpr Color32 GREEN{0, 255, 0, 255};
inline constexpr Color32 BLUE{0, 0, 255, 255};
inline constexpr Color32 BLACK{0, 0, 0, 255};
inline constexpr Color32 WHITE{255, 255, 255, 255};

inline Texture2DPtr SolidTexture(int w, int h, Color32 c) {
  auto t = std::make_shared<Texture2D>(w, h, c);
  t->filterMode = FilterMode::Point;
  return t;
}

class RenderFixture : public ::testing::Test {
 protected:
  // 1280 x 720 with a main camera at (0, 0, -10) showing 7.2 world units top to bottom: one world unit
  // is 100 pixels and the world origin is the centre of the screen.
  void SetUp() override { Open({1280, 720}); }
  void TearDown() override {
    if (screen) harness.GetEngine().RemoveSystem(screen.get());
    screen.reset();
    Screen::Reset();
  }

  void Open(Vector2Int size, ScreenRenderer::EDrawPath path = ScreenRenderer::EDrawPath::Auto) {
    if (screen) harness.GetEngine().RemoveSystem(screen.get());
    screen = ScreenRenderer::CreateHeadlessOrNull(size, path);
    ASSERT_NE(screen, nullptr);
    harness.GetEngine().AddSystem(screen.get(), {EFramePhase::FrameStart, EFramePhase::Render});
    if (!camera) {
      GameObject* go = GameObject::Create("Main Camera");
      go->SetTag(Camera::MAIN_CAMERA_TAG);
      go->GetTransform()->SetPosition({0, 0, -10});
      camera = go->AddComponent<Camera>();
      camera->orthographicSize = 3.6f;
      camera->backgroundColor = {0, 0, 0, 1};
    }
  }

  // A w x h pixel square sprite of colour c centred on (x, y) world units.
  SpriteRenderer* Square(const std::string& name, Color32 c, Vector2 at, int order = 0, int w = 100,
                         int h = 100, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(Sprite::Create(SolidTexture(w, h, c)));
    r->SetSortingOrder(order);
    return r;
  }

  void Draw() {
    harness.RunFrames(1);
    frame.reset();
  }
  // Pixel at (x, y) of the last frame, origin bottom-left.
  Color32 Pixel(int x, int y) {
    if (!frame) frame = screen->ReadPixels();
    return frame ? frame->GetPixel(x, y) : Color32{};
  }
  // Pixel at a world position under the main camera.
  Color32 WorldPixel(Vector2 p) {
    Vector3 s = camera->WorldToScreenPoint({p.x, p.y, 0});
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  TestHarness harness;
  std::unique_ptr<ScreenRenderer> screen;
  Camera* camera = nullptr;
  Texture2DPtr frame;
};

inline ::testing::AssertionResult Near(Color32 a, Color32 b, int tolerance = 0) {
  auto d = [](uint8_t x, uint8_t y) { return std::abs(int{x} - int{y}); };
  if (d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
      d(a.a, b.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << int{a.r} << "," << int{a.g} << "," << int{a.b} << "," << int{a.a} << ") vs (" << int{b.r}
         << "," << int{b.g} << "," << int{b.b} << "," << int{b.a} << ")";
}

}  // namespace tulvi::engine::test
