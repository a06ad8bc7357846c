// One frame of a busy 1280 x 720 screen on SDL's software renderer: a full-screen backdrop, 300 sprites
// (a dozen textures, sizes 48 to 160 pixels, a quarter of them turned, half of them translucent) and 60
// UI images on an overlay canvas (panels and icons).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/raster/draw_list_rasterizer.h"
#include "engine/render/screen_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

using namespace tulvi::engine;

namespace {

constexpr int SPRITES = 300, UI_ELEMENTS = 60, TEXTURES = 12;

// A picture with soft round edges, so blending runs on real alpha.
Texture2DPtr Blob(int size, Color32 c) {
  auto t = std::make_shared<Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      float a = std::clamp(size / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      t->SetPixel(x, y, {c.r, c.g, c.b, Color32::ToByte(a)});
    }
  t->Apply();
  return t;
}

// What stands in front of the frame's sprites.
enum class EFront { Nothing, Picture, Popup };

void ScreenFrame(benchmark::State& state, EFront front = EFront::Nothing) {
  TestHarness harness;
  auto screen = ScreenRenderer::CreateHeadlessOrNull({1280, 720});
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->SetTag(Camera::MAIN_CAMERA_TAG);
  camObject->GetTransform()->SetPosition({0, 0, -10});
  camObject->AddComponent<Camera>()->orthographicSize = 3.6f;

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-6.4f, 6.4f), y(-3.6f, 3.6f), angle(0, 360);
  std::vector<SpritePtr> sprites;
  for (int i = 0; i < TEXTURES; ++i) {
    int size = 48 + (i * 112) / (TEXTURES - 1);
    sprites.push_back(Sprite::Create(Blob(size, {static_cast<uint8_t>(40 + i * 17), 180, 90, 255})));
  }
  auto backdrop = GameObject::Create("backdrop")->AddComponent<SpriteRenderer>();
  backdrop->SetSprite(Sprite::Create(std::make_shared<Texture2D>(1280, 720, Color32{200, 220, 240, 255})));
  backdrop->SetSortingLayerName("Background");
  for (int i = 0; i < SPRITES; ++i) {
    GameObject* go = GameObject::Create("sprite");
    go->GetTransform()->SetPosition({x(rng), y(rng), 0});
    if (i % 4 == 0) go->GetTransform()->SetEulerAngles({0, 0, angle(rng)});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites[static_cast<size_t>(i) % TEXTURES]);
    r->SetSortingOrder(i % 7);
    if (i % 2) r->SetAlpha(0.7f);
  }
  if (front == EFront::Picture) {
    // An opaque picture in front of most of the crowd, as a full-screen scene change or menu draws.
    auto picture = GameObject::Create("picture")->AddComponent<SpriteRenderer>();
    picture->SetSprite(Sprite::Create(std::make_shared<Texture2D>(1000, 560, Color32{250, 240, 200, 255})));
    picture->SetSortingOrder(100);
  }
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>();
  UISystem::UpdateCanvases();
  SpritePtr panel = Sprite::Create(std::make_shared<Texture2D>(64, 64, Color32{255, 250, 230, 230}));
  for (int i = 0; i < UI_ELEMENTS; ++i) {
    GameObject* go = GameObject::Create("ui", canvasObject->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    float w = i % 3 == 0 ? 200.0f : 64.0f;
    rt->SetSizeDelta({w, w * 0.5f + 32});
    rt->SetAnchoredPosition(
        {static_cast<float>((i * 97) % 1180) - 590, static_cast<float>((i * 53) % 650) - 325});
    go->AddComponent<Image>()->SetSprite(i % 3 == 0 ? panel : sprites[static_cast<size_t>(i) % TEXTURES]);
  }
  if (front == EFront::Popup) {
    // An opaque popup panel over the middle of the screen, the menus' UI beside it.
    GameObject* go = GameObject::Create("popup", canvasObject->GetTransform());
    go->AddComponent<RectTransform>()->SetSizeDelta({1000, 560});
    go->AddComponent<Image>()->SetSprite(
        Sprite::Create(std::make_shared<Texture2D>(1000, 560, Color32{250, 240, 200, 255})));
  }
  harness.RunFrames(1);  // lays the canvas out
  screen->DrawFrame();   // uploads every texture once
  for (auto _ : state) screen->DrawFrame();
  const auto& s = screen->LastFrame();
  state.counters["renderers"] = s.renderers;
  state.counters["batches"] = s.batches;
  state.counters["copies"] = s.copies;
  state.counters["occluders"] = s.occluders;
  state.counters["triangles"] = s.triangles;
}

void BM_ScreenFrame(benchmark::State& state) {
  ScreenFrame(state);
}
BENCHMARK(BM_ScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame with an opaque 1000 x 560 picture in front of the sprites.
void BM_ScreenFrameBehindPanel(benchmark::State& state) {
  ScreenFrame(state, EFront::Picture);
}
BENCHMARK(BM_ScreenFrameBehindPanel)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ScreenFrameBehindPanelWithoutOcclusion(benchmark::State& state) {
  DrawListRasterizer::SetOcclusion(false);
  ScreenFrame(state, EFront::Picture);
  DrawListRasterizer::SetOcclusion(true);
}
BENCHMARK(BM_ScreenFrameBehindPanelWithoutOcclusion)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame with an opaque 1000 x 560 popup panel on the overlay canvas.
void BM_ScreenFrameUnderPopup(benchmark::State& state) {
  ScreenFrame(state, EFront::Popup);
}
BENCHMARK(BM_ScreenFrameUnderPopup)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ScreenFrameUnderPopupWithoutOcclusion(benchmark::State& state) {
  DrawListRasterizer::SetOcclusion(false);
  ScreenFrame(state, EFront::Popup);
  DrawListRasterizer::SetOcclusion(true);
}
BENCHMARK(BM_ScreenFrameUnderPopupWithoutOcclusion)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame drawing the pixels that later opaque sprites hide too.
void BM_ScreenFrameWithoutOcclusion(benchmark::State& state) {
  DrawListRasterizer::SetOcclusion(false);
  ScreenFrame(state);
  DrawListRasterizer::SetOcclusion(true);
}
BENCHMARK(BM_ScreenFrameWithoutOcclusion)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame with every opaque quad hiding what lies under it, however small (the turned sprites'
// filtered footprints among them).
void BM_ScreenFrameEveryOccluder(benchmark::State& state) {
  DrawListRasterizer::SetOccluderShare(0);
  ScreenFrame(state);
  DrawListRasterizer::SetOccluderShare(0.25f);
}
BENCHMARK(BM_ScreenFrameEveryOccluder)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
