// The brush engine's costs: one dab through a whole chain with region clipping against libmypaint's raw
// dab of the same diameter, one input point of a fast finger stroke (one and two fingers), and the undo
// snapshot of the 996 x 544 canvas. Allocations are counted by this program's operator new: "allocs"
// is per input point (or dab), measured over the timed loop.
//
// libmypaint (Debian's libmypaint-dev, found with pkg-config) is linked into this program only; without
// it the yardstick benchmarks say so and skip. It runs on one thread (OMP_NUM_THREADS=1), as ours does.
// Measure on one core: taskset -c N build-bench/bin/bench_brush --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/io/asset_bundle.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/event_system.h"
#include "game/sketchbook/brush/brush_assets.h"
#include "game/sketchbook/brush/canvas_surface.h"
#include "game/sketchbook/brush/input_controller.h"
#include "game/sketchbook/brush/undo/undo_manager.h"

#if defined(TULVI_HAVE_LIBMYPAINT)
#include <mypaint-fixed-tiled-surface.h>
#include <mypaint-surface.h>
#endif

namespace {
std::atomic<size_t> allocations{0};
}  // namespace

// Not inlined: the compiler would otherwise pair the library's new with this free and warn.
[[gnu::noinline]] void* operator new(size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

using namespace tulvi::engine;
using namespace tulvi::game::sketchbook;

namespace {

constexpr int W = 996, H = 544;

// A canvas with its tool and input controller on a headless engine (no camera: nothing renders frames).
struct Canvas {
  TestHarness h;
  CanvasSurface* canvas = nullptr;
  LineConfig* tool = nullptr;
  InputController* input = nullptr;

  explicit Canvas(TexturePtr region) {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* go = GameObject::Create("Canvas");
    canvas = go->AddComponent<CanvasSurface>();
    canvas->defaultBgColor = Color::White();
    tool = go->AddComponent<LineConfig>();
    tool->color.SetColor({0.9f, 0.3f, 0.2f, 1});
    input = go->AddComponent<InputController>();
    input->canvas = canvas;
    canvas->SetPage(std::move(region), nullptr);
    h.RunFrames(1);
  }
};

// One region over the whole canvas: every pixel of every dab passes the region test.
TexturePtr UniformRegion() {
  auto region = std::make_shared<Texture2D>(W, H);
  region->filterMode = FilterMode::Point;
  FillPixels(region->pixels().data(), region->pixels().size(), Color32{40, 80, 160, 255});
  return region;
}

// The region map of a real page of the content.
TexturePtr PageRegion() {
  auto bundle = AssetBundle::LoadFromFile(Application::StreamingAssetsPath() / "common");
  TexturePtr region = bundle ? bundle->LoadAsset<Texture2D>("SketchRegion_Habit_0") : nullptr;
  if (bundle) bundle->Unload();
  return region;
}

// A crayon-like chain whose input points, one spacing apart, each make exactly one dab of size d.
BrushPtr DabBrush(float d) {
  const nlohmann::json asset = {
      {"name", "Dab"},
      {"baseSize", {d, d}},
      {"minSize", {1, 1}},
      {"startFilter", 0},
      {"filters",
       {{{"type", "SetLastBasePointStatus"}, {"nextFilter", 1}, {"pointStatus", 8}, {"pointState", 7}},
        {{"type", "LinearInterpolator"}, {"nextFilter", 2}, {"spacing", {{"propertyType", 0}, {"value", d}}}},
        {{"type", "BindColorToLineConfig"}, {"nextFilter", 3}},
        {{"type", "BindScaleToLineConfig"}, {"nextFilter", 4}},
        {{"type", "RenderSwatch"},
         {"nextFilter", -1},
         {"regionMaterial", {{"shader", "Brush/RegionTint"}, {"properties", {{"_MainTex", "Sketch/Tip/round"}}}}}}}}};
  return BrushAssets::BuildOrNull(asset, "bench");
}

void BM_DabFullChain(benchmark::State& state) {
  const float d = static_cast<float>(state.range(0));
  Canvas c(UniformRegion());
  c.tool->brush = DabBrush(d);
  if (!c.tool->brush) return state.SkipWithError("no brush (is build-bench/Resources there?)");
  const int perRow = static_cast<int>((W - 2 * d) / d);
  int row = 0, i = 0;
  float y = 0;
  auto start = [&] {
    y = -H / 2 + d + std::fmod(static_cast<float>(row++) * d, H - 2 * d);
    c.input->BeginLine(c.tool, 1, {-W / 2 + d, y}, nullptr, false);
    i = 0;
  };
  start();
  size_t allocs = 0;
  for (auto _ : state) {
    if (++i > perRow) {
      state.PauseTiming();
      c.input->EndLine(1, {-W / 2 + d + static_cast<float>(i) * d, y});
      c.h.RunFrames(1);  // meshes come back to their pool one frame later
      start();
      state.ResumeTiming();
      continue;
    }
    const size_t before = allocations.load(std::memory_order_relaxed);
    c.input->ContinueLine(1, {-W / 2 + d + static_cast<float>(i) * d, y}, nullptr, false);
    allocs += allocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["px/dab"] = d * d;
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

#if defined(TULVI_HAVE_LIBMYPAINT)
void BM_DabLibMyPaint(benchmark::State& state) {
  setenv("OMP_NUM_THREADS", "1", 1);
  const float d = static_cast<float>(state.range(0));
  MyPaintFixedTiledSurface* surface = mypaint_fixed_tiled_surface_new(W, H);
  MyPaintSurface* s = mypaint_fixed_tiled_surface_interface(surface);
  float x = d, y = d;
  for (auto _ : state) {
    mypaint_surface_begin_atomic(s);
    mypaint_surface_draw_dab(s, x, y, d / 2, 0.9f, 0.3f, 0.2f, 1, 0.8f, 1, 1, 0, 0, 0);
    MyPaintRectangle roi;
    mypaint_surface_end_atomic(s, &roi);
    if ((x += d) > W - d) x = d, y = y + d > H - d ? d : y + d;
  }
  mypaint_surface_unref(s);
  state.counters["px/dab"] = d * d;
}
#else
void BM_DabLibMyPaint(benchmark::State& state) {
  state.SkipWithError("libmypaint is not installed (Debian libmypaint-dev): no yardstick");
}
#endif

// A fast finger: the spline brush, input points 60 units apart around a circle on a real page, one per
// frame (the frame step itself is not timed). fingers: 1 or 2 strokes at once; a time is per frame, so
// per input point it is that over fingers (items_per_second counts input points).
void BM_FastFingerStroke(benchmark::State& state) {
  const int fingers = static_cast<int>(state.range(0));
  Canvas c(PageRegion());
  c.tool->brush = BrushAssets::LoadOrNull("BrushTool");
  if (!c.tool->brush || !c.canvas->regionTexture) return state.SkipWithError("no brush or page");
  const float step = 60.0f / 200.0f;  // radians between points on a circle of radius 200: 60 units
  float angle = 0;
  auto at = [&](int finger) {
    const Vector2 centre = finger == 0 ? Vector2(-250, 0) : Vector2(250, 0);
    return centre + Vector2(std::cos(angle), std::sin(angle)) * 200.0f;
  };
  for (int f = 0; f < fingers; ++f) c.input->BeginLine(c.tool, f, at(f), nullptr, false);
  size_t allocs = 0;
  for (auto _ : state) {
    angle += step;
    const size_t before = allocations.load(std::memory_order_relaxed);
    for (int f = 0; f < fingers; ++f) c.input->ContinueLine(f, at(f), nullptr, false);
    allocs += allocations.load(std::memory_order_relaxed) - before;
    state.PauseTiming();
    c.h.RunFrames(1);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * fingers);
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs) / fingers, benchmark::Counter::kAvgIterations);
}

void BM_UndoRecord(benchmark::State& state) {
  Canvas c(UniformRegion());
  UndoManager& undo = *c.canvas->GetUndoManager();
  for (auto _ : state) {
    SnapshotCommand snapshot(c.canvas->GetBackLayer(), undo);
    snapshot.Record();
    benchmark::DoNotOptimize(snapshot.IsRecorded());
  }
}

void BM_UndoApply(benchmark::State& state) {
  Canvas c(UniformRegion());
  SnapshotCommand snapshot(c.canvas->GetBackLayer(), *c.canvas->GetUndoManager());
  snapshot.Record();
  for (auto _ : state) {
    snapshot.Apply();
    benchmark::DoNotOptimize(c.canvas->GetBackLayer().RenderTexture()->pixels().data());
  }
}

double Fastest(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

}  // namespace

BENCHMARK(BM_DabFullChain)->Arg(2)->Arg(24)->Arg(48)->Arg(96)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_DabLibMyPaint)->Arg(24)->Arg(48)->Arg(96)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_FastFingerStroke)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_UndoRecord)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_UndoApply)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

BENCHMARK_MAIN();
