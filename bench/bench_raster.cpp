// The colouring canvas's worst case: one command list of 1,000 rotated 48 x 48 swatches drawn into the
// 996 x 544 canvas texture through a brush program that reads a tip texture and the page's region map.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#if defined(TULVI_BENCH_CAIRO)
#include <cairo.h>
#endif

#include "engine/render/builtin_shaders.h"
#include "engine/render/graphics.h"
#include "engine/render/shader_program.h"

using namespace tulvi::engine;

namespace {

constexpr int CANVAS_W = 996, CANVAS_H = 544, SWATCHES = 1000;
constexpr float SWATCH = 48.0f;

// The shape of a brush program: tip alpha times the point colour, discarded outside the touched region.
struct RegionBrushProgram {
  static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0 | VARYING_UV1;
  struct Bound {
    TextureSampler tip, region;
    simd::UIntV origin;
  };
  static bool Bind(const ShaderInput& in, Bound& b) {
    static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
    static const int REGION_TEX = Shader::PropertyToID("_RegionTex");
    static const int ORIGIN_X = Shader::PropertyToID("_OriginX");
    static const int ORIGIN_Y = Shader::PropertyToID("_OriginY");
    b.tip = in.Sampler(MAIN_TEX);
    b.region = in.Sampler(REGION_TEX);
    b.origin = simd::SplatBits(b.region.Point32(Vector2(in.GetFloat(ORIGIN_X), in.GetFloat(ORIGIN_Y))));
    return true;
  }
  static simd::MaskV FragmentV(const Bound& b, const VaryingsV& v, simd::ColorV& out) {
    simd::MaskV same = b.region.Point32(v.uv[1].x, v.uv[1].y) == b.origin;
    if (!simd::Any(same)) return same;
    out = v.color;
    out.a = out.a * b.tip.SampleAlpha(v.uv[0].x, v.uv[0].y);
    return same & (out.a > 0.0f);
  }
};

// Where the swatches lie: centres (pixels from the canvas centre, y up) and turns (radians).
struct Placement {
  Vector2 pos;
  float rot;
};
std::vector<Placement> Placements(float spread) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> px(-498.0f * spread, 498.0f * spread),
      py(-272.0f * spread, 272.0f * spread), angle(0.0f, 360.0f);
  std::vector<Placement> out;
  for (int i = 0; i < SWATCHES; ++i) {
    const Vector2 pos(px(rng), py(rng));
    out.push_back({pos, glm::radians(angle(rng))});
  }
  return out;
}

// The brush tip: a soft white dot.
uint8_t TipAlpha(int x, int y) {
  const float d = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f) / 32.0f;
  return Color32::ToByte(std::clamp(1.2f - d * 1.2f, 0.0f, 1.0f));
}

struct Scene {
  RenderTexturePtr canvas = RenderTexture::CreateOrNull(CANVAS_W, CANVAS_H, "canvas");
  std::vector<MeshPtr> meshes;
  CommandBuffer buffer{"bench"};

  // spread: the part of the canvas the swatches' centres fall in (1: all of it).
  Scene(const std::string& shader, FilterMode tipFilter, float swatch = SWATCH, float spread = 1.0f) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      Shader::Define("Bench/RegionBrush")
          .DeclareTexture("_MainTex")
          .DeclareTexture("_RegionTex")
          .AddPass<RegionBrushProgram>(EBlendMode::Alpha);
    }
    auto tip = std::make_shared<Texture2D>(64, 64);
    tip->filterMode = tipFilter;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) tip->SetPixel(x, y, {255, 255, 255, TipAlpha(x, y)});
    // Three regions: the left third, and the rest split by a circle.
    auto region = std::make_shared<Texture2D>(CANVAS_W, CANVAS_H);
    region->filterMode = FilterMode::Point;
    for (int y = 0; y < CANVAS_H; ++y)
      for (int x = 0; x < CANVAS_W; ++x) {
        bool inCircle = std::hypot(x - 700.0f, y - 272.0f) < 200.0f;
        region->SetPixel(x, y,
                         x < 332    ? Color32{255, 0, 0, 255}
                         : inCircle ? Color32{0, 255, 0, 255}
                                    : Color32{0, 0, 255, 255});
      }
    auto material = std::make_shared<Material>(shader);
    material->SetTexture("_MainTex", tip);
    material->SetTexture("_RegionTex", region);
    material->SetFloat("_OriginX", 0.6f);
    material->SetFloat("_OriginY", 0.5f);

    buffer.SetRenderTarget(canvas);
    buffer.SetViewProjectionMatrices(Matrix4x4(1.0f),
                                     glm::ortho(-498.0f, 498.0f, -272.0f, 272.0f, -100.0f, 100.0f));
    for (const auto& [pos, rot] : Placements(spread)) {
      auto mesh = std::make_shared<Mesh>();
      const float h = swatch / 2;
      const Vector3 p[] = {{-h, -h, 0}, {-h, h, 0}, {h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
      const Vector2 uv0[] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
      Vector2 uv1[6];
      for (int k = 0; k < 6; ++k) {
        Vector2 c(pos.x + p[k].x * std::cos(rot) - p[k].y * std::sin(rot),
                  pos.y + p[k].x * std::sin(rot) + p[k].y * std::cos(rot));
        uv1[k] = {c.x / CANVAS_W + 0.5f, c.y / CANVAS_H + 0.5f};
      }
      Color colors[6];
      std::fill(std::begin(colors), std::end(colors), Color(0.9f, 0.3f, 0.2f, 0.8f));
      const uint32_t tris[] = {0, 1, 2, 3, 4, 5};
      mesh->SetVertices(p);
      mesh->SetColors(colors);
      mesh->SetUVs(0, uv0);
      mesh->SetUVs(1, uv1);
      mesh->SetTriangles(tris);
      Matrix4x4 m = glm::rotate(glm::translate(Matrix4x4(1.0f), Vector3(pos, 0.0f)), rot, Vector3(0, 0, 1));
      buffer.DrawMesh(mesh, m, material);
      meshes.push_back(mesh);
    }
  }
};

void Run(benchmark::State& state, const std::string& shader, FilterMode tipFilter) {
  Scene scene(shader, tipFilter);
  for (auto _ : state) {
    Graphics::ExecuteCommandBuffer(scene.buffer);
    benchmark::DoNotOptimize(scene.canvas->pixels().data());
  }
  state.counters["quads"] = SWATCHES;
  state.counters["ns/px"] =
      benchmark::Counter(SWATCHES * SWATCH * SWATCH,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole frame's cost as the brush pays it: the list recorded again, then run.
void BM_RegionBrushRecordAndRun(benchmark::State& state) {
  Scene scene("Bench/RegionBrush", FilterMode::Bilinear);
  std::vector<CommandBuffer::Command> recorded = scene.buffer.commands();
  for (auto _ : state) {
    scene.buffer.Clear();
    for (const auto& c : recorded) {
      if (const auto* d = std::get_if<CommandBuffer::Draw>(&c))
        scene.buffer.DrawMesh(d->mesh, d->matrix, d->material);
      else if (const auto* t = std::get_if<CommandBuffer::SetTarget>(&c))
        scene.buffer.SetRenderTarget(t->target);
      else if (const auto* m = std::get_if<CommandBuffer::SetMatrices>(&c))
        scene.buffer.SetViewProjectionMatrices(m->view, m->projection);
    }
    Graphics::ExecuteCommandBuffer(scene.buffer);
    benchmark::DoNotOptimize(scene.canvas->pixels().data());
  }
}

void BM_RegionBrushBilinearTip(benchmark::State& state) {
  Run(state, "Bench/RegionBrush", FilterMode::Bilinear);
}
void BM_RegionBrushPointTip(benchmark::State& state) {
  Run(state, "Bench/RegionBrush", FilterMode::Point);
}
void BM_UnlitTextureBilinear(benchmark::State& state) {
  Run(state, BuiltinShaders::UNLIT_TEXTURE, FilterMode::Bilinear);
}
// The same list with 3 x 3 swatches: what each quad costs before its pixels (set-up, pairing, rows).
void BM_UnlitTextureTinyQuads(benchmark::State& state) {
  Scene scene(BuiltinShaders::UNLIT_TEXTURE, FilterMode::Bilinear, 3.0f);
  for (auto _ : state) {
    Graphics::ExecuteCommandBuffer(scene.buffer);
    benchmark::DoNotOptimize(scene.canvas->pixels().data());
  }
  state.counters["ns/quad"] = benchmark::Counter(
      SWATCHES, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same 1,000 swatches with their centres crowded into the middle 200 x 109 pixels: the same pixels
// and rows, but the canvas pixels they touch stay in the processor's caches. The difference to
// BM_UnlitTextureBilinear is what reaching the canvas costs.
void BM_UnlitTextureBilinearCrowded(benchmark::State& state) {
  Scene scene(BuiltinShaders::UNLIT_TEXTURE, FilterMode::Bilinear, SWATCH, 0.2f);
  for (auto _ : state) {
    Graphics::ExecuteCommandBuffer(scene.buffer);
    benchmark::DoNotOptimize(scene.canvas->pixels().data());
  }
  state.counters["ns/px"] =
      benchmark::Counter(SWATCHES * SWATCH * SWATCH,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#if defined(TULVI_BENCH_CAIRO)
// The yardstick: the same 1,000 turned, filtered, tinted swatches through cairo (the tip as a bilinear mask
// of the tint), into a canvas of the same size.
void BM_UnlitTextureBilinearCairo(benchmark::State& state) {
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS_W, CANVAS_H);
  cairo_surface_t* tip = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 64);
  cairo_surface_flush(tip);
  unsigned char* alpha = cairo_image_surface_get_data(tip);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) alpha[y * cairo_image_surface_get_stride(tip) + x] = TipAlpha(x, y);
  cairo_surface_mark_dirty(tip);
  cairo_pattern_t* mask = cairo_pattern_create_for_surface(tip);
  cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
  const std::vector<Placement> placements = Placements(1.0f);
  cairo_t* cr = cairo_create(canvas);
  for (auto _ : state) {
    for (const auto& [pos, rot] : placements) {
      cairo_save(cr);
      cairo_translate(cr, CANVAS_W / 2.0 + pos.x, CANVAS_H / 2.0 - pos.y);
      cairo_rotate(cr, -rot);
      cairo_scale(cr, SWATCH / 64.0, SWATCH / 64.0);
      cairo_translate(cr, -32, -32);
      cairo_set_source_rgba(cr, 0.9, 0.3, 0.2, 0.8);
      cairo_mask(cr, mask);
      cairo_restore(cr);
    }
    cairo_surface_flush(canvas);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(canvas));
  }
  cairo_destroy(cr);
  cairo_pattern_destroy(mask);
  cairo_surface_destroy(tip);
  cairo_surface_destroy(canvas);
  state.counters["quads"] = SWATCHES;
  state.counters["ns/px"] =
      benchmark::Counter(SWATCHES * SWATCH * SWATCH,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
#endif

}  // namespace

// With --benchmark_repetitions=N the fastest run is reported too: other work on the machine only slows.
double Fastest(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_RegionBrushBilinearTip)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RegionBrushPointTip)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_RegionBrushRecordAndRun)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_UnlitTextureBilinear)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
#if defined(TULVI_BENCH_CAIRO)
BENCHMARK(BM_UnlitTextureBilinearCairo)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
#endif
BENCHMARK(BM_UnlitTextureBilinearCrowded)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_UnlitTextureTinyQuads)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

BENCHMARK_MAIN();
