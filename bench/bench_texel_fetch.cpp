// The floor under BM_UnlitTextureBilinear's filtered rows: the same 1,000 rotated 48 x 48 quads over a
// 64 x 64 texture in a 996 x 544 target, cut into rows of pixels with their 16.16 texel coordinates, and
// only the one 32-bit alpha-cell read per pixel that the one-colour kernel makes, sixteen pixels a step as
// it goes (clamped, the short last step whole). No filtering, blending or storing: what is left is the
// cost of fetching alone, in several ways, next to the loop with the fetch taken out. Then the whole
// AVX2 kernel over the same rows (the benchmark's soft-dot texture and tint), without the row walking
// and per-quad set-up around it: into one row kept in cache, and into the real target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/raster/raster_options.h"
#include "engine/render/raster/texel_record.h"
#include "engine/render/raster/textured_lanes.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int CANVAS_W = 996, CANVAS_H = 544, QUADS = 1000, TEX = 64, CELLS = TEX - 1;
constexpr float QUAD = 48.0f;

struct Row {
  int32_t u, v, du, dv;
  int count;
  int x, y;  // the row's first pixel in the target
};

// The rows the rasterizer walks for the benchmark's quads (the same positions and angles): pixel centres
// inside the turned square, texel coordinates less half a texel as bilinear filtering takes them.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> out;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(-498.0f, 498.0f), py(-272.0f, 272.0f), angle(0.0f, 360.0f);
    for (int q = 0; q < QUADS; ++q) {
      const double cx = px(rng) + CANVAS_W / 2.0, cy = py(rng) + CANVAS_H / 2.0;
      const double rot = angle(rng) * 3.14159265358979 / 180.0, c = std::cos(rot), s = std::sin(rot);
      const double scale = TEX / QUAD, h = QUAD / 2;
      // Texel coordinates at a pixel centre, and their steps per pixel in x.
      auto uv = [&](double x, double y, double& u, double& v) {
        const double dx = x - cx, dy = y - cy;
        u = (dx * c + dy * s + h) * scale - 0.5;
        v = (-dx * s + dy * c + h) * scale - 0.5;
      };
      const double du = c * scale, dv = -s * scale;
      const int y0 = std::max(0, static_cast<int>(cy - h * 1.5)),
                y1 = std::min(CANVAS_H - 1, static_cast<int>(cy + h * 1.5));
      for (int y = y0; y <= y1; ++y) {
        int first = -1, last = -1;
        for (int x = std::max(0, static_cast<int>(cx - h * 1.5));
             x <= std::min(CANVAS_W - 1, static_cast<int>(cx + h * 1.5)); ++x) {
          double u, v;
          uv(x + 0.5, y + 0.5, u, v);
          if (u >= -0.5 && u < TEX - 0.5 && v >= -0.5 && v < TEX - 0.5) {
            if (first < 0) first = x;
            last = x;
          }
        }
        if (first < 0) continue;
        double u, v;
        uv(first + 0.5, y + 0.5, u, v);
        out.push_back({static_cast<int32_t>(std::floor(u * 65536)),
                       static_cast<int32_t>(std::floor(v * 65536)),
                       static_cast<int32_t>(std::lround(du * 65536)),
                       static_cast<int32_t>(std::lround(dv * 65536)), last - first + 1, first, y});
      }
    }
    return out;
  }();
  return rows;
}

int64_t Pixels() {
  int64_t n = 0;
  for (const Row& r : Rows()) n += r.count;
  return n;
}

const std::vector<uint32_t>& Cells() {
  static const std::vector<uint32_t> cells = [] {
    std::vector<uint32_t> out(static_cast<size_t>(CELLS) * CELLS);
    std::mt19937 rng(3);
    for (uint32_t& c : out) c = static_cast<uint32_t>(rng());
    return out;
  }();
  return cells;
}

#if defined(__x86_64__)

using W = __m256i;
#define TULVI_AVX2 __attribute__((target("avx2"))) inline

// Indices of sixteen pixels' cells, clamped as the kernel clamps them.
struct Step {
  W i0, i1;
};
TULVI_AVX2 W Clamp(W x) {
  return _mm256_min_epi32(_mm256_max_epi32(x, _mm256_setzero_si256()),
                          _mm256_set1_epi32(((TEX - 1) << 16) - 1));
}
TULVI_AVX2 Step Indices(W u0, W v0, W u1, W v1) {
  const W cells = _mm256_set1_epi32(CELLS);
  u0 = Clamp(u0), v0 = Clamp(v0), u1 = Clamp(u1), v1 = Clamp(v1);
  return {_mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(v0, 16), cells), _mm256_srai_epi32(u0, 16)),
          _mm256_add_epi32(_mm256_madd_epi16(_mm256_srai_epi32(v1, 16), cells), _mm256_srai_epi32(u1, 16))};
}

// The fetch methods: eight cells by index.
enum class EFetch { None, Inserts, Gather, ScalarStore, ScalarIndices };

template <EFetch F>
TULVI_AVX2 W Fetch(const uint32_t* base, W index) {
  if constexpr (F == EFetch::None) {
    return index;
  } else if constexpr (F == EFetch::Gather) {
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(base), index, 4);
  } else if constexpr (F == EFetch::Inserts) {
    alignas(32) int32_t idx[8];
    _mm256_store_si256(reinterpret_cast<W*>(idx), index);
    auto at = [&](int i) { return static_cast<int>(base[idx[i]]); };
    return _mm256_setr_epi32(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7));
  } else {
    // Scalar loads stored to memory and read back as one vector.
    alignas(32) int32_t idx[8];
    alignas(32) uint32_t got[8];
    _mm256_store_si256(reinterpret_cast<W*>(idx), index);
    for (int i = 0; i < 8; ++i) got[i] = base[idx[i]];
    return _mm256_load_si256(reinterpret_cast<const W*>(got));
  }
}

template <EFetch F>
__attribute__((target("avx2"))) uint32_t FetchRows(const std::vector<Row>& rows, const uint32_t* cells) {
  W sum = _mm256_setzero_si256();
  const W steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  for (const Row& r : rows) {
    W u0 = _mm256_add_epi32(_mm256_set1_epi32(r.u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(r.du)));
    W v0 = _mm256_add_epi32(_mm256_set1_epi32(r.v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(r.dv)));
    const W du = _mm256_set1_epi32(8 * r.du), dv = _mm256_set1_epi32(8 * r.dv);
    const W du2 = _mm256_add_epi32(du, du), dv2 = _mm256_add_epi32(dv, dv);
    W u1 = _mm256_add_epi32(u0, du), v1 = _mm256_add_epi32(v0, dv);
    for (int i = 0; i < r.count; i += 16) {
      const Step s = Indices(u0, v0, u1, v1);
      sum = _mm256_xor_si256(sum, _mm256_add_epi32(Fetch<F>(cells, s.i0), Fetch<F>(cells, s.i1)));
      u0 = _mm256_add_epi32(u0, du2), v0 = _mm256_add_epi32(v0, dv2);
      u1 = _mm256_add_epi32(u1, du2), v1 = _mm256_add_epi32(v1, dv2);
    }
  }
  alignas(32) uint32_t lanes[8];
  _mm256_store_si256(reinterpret_cast<W*>(lanes), sum);
  return lanes[0] ^ lanes[1] ^ lanes[2] ^ lanes[3] ^ lanes[4] ^ lanes[5] ^ lanes[6] ^ lanes[7];
}

// Coordinates stepped and indices worked out in scalar registers, one pixel at a time, the cells
// stored to memory and read back as vectors: no vector-to-scalar moves at all.
__attribute__((target("avx2"))) uint32_t FetchRowsScalarIndices(const std::vector<Row>& rows,
                                                                const uint32_t* cells) {
  W sum = _mm256_setzero_si256();
  constexpr int32_t MAX = ((TEX - 1) << 16) - 1;
  for (const Row& r : rows) {
    int32_t u = r.u, v = r.v;
    for (int i = 0; i < r.count; i += 16) {
      alignas(32) uint32_t got[16];
      for (int k = 0; k < 16; ++k, u += r.du, v += r.dv)
        got[k] = cells[(std::clamp(v, 0, MAX) >> 16) * CELLS + (std::clamp(u, 0, MAX) >> 16)];
      sum = _mm256_xor_si256(sum, _mm256_add_epi32(_mm256_load_si256(reinterpret_cast<const W*>(got)),
                                                   _mm256_load_si256(reinterpret_cast<const W*>(got + 8))));
    }
  }
  alignas(32) uint32_t lanes[8];
  _mm256_store_si256(reinterpret_cast<W*>(lanes), sum);
  return lanes[0] ^ lanes[1] ^ lanes[2] ^ lanes[3] ^ lanes[4] ^ lanes[5] ^ lanes[6] ^ lanes[7];
}

template <EFetch F>
void Run(benchmark::State& state) {
  if (tulvi::engine::RasterOptions::Widest() != tulvi::engine::ERasterLanes::Eight) {
    state.SkipWithError("needs AVX2");
    return;
  }
  const std::vector<Row>& rows = Rows();
  const uint32_t* cells = Cells().data();
  for (auto _ : state) {
    uint32_t sum =
        F == EFetch::ScalarIndices ? FetchRowsScalarIndices(rows, cells) : FetchRows<F>(rows, cells);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["ns/px"] =
      benchmark::Counter(static_cast<double>(Pixels()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

using namespace tulvi::engine;

// The kernel's draw of every row: the benchmark's texture (white, alpha a soft dot) summarised, its
// vertex colour as the tint, alpha blending.
void Kernel(benchmark::State& state, bool realTarget) {
  if (tulvi::engine::RasterOptions::Widest() != tulvi::engine::ERasterLanes::Eight) {
    state.SkipWithError("needs AVX2");
    return;
  }
  Texture2D tip(TEX, TEX);
  for (int y = 0; y < TEX; ++y)
    for (int x = 0; x < TEX; ++x) {
      const float d = std::hypot(x + 0.5f - 32.0f, y + 0.5f - 32.0f) / 32.0f;
      tip.SetPixel(x, y, {255, 255, 255, Color32::ToByte(std::clamp(1.2f - d * 1.2f, 0.0f, 1.0f))});
    }
  const TexelRecord* summary = TexelRecord::ForOrNull(tip);
  lanes::Source src;
  src.texels = tip.pixels().data();
  src.w = src.h = TEX;
  const float tint[4] = {0.9f, 0.3f, 0.2f, 0.8f};
  for (int k = 0; k < 4; ++k) src.mod[k] = static_cast<uint16_t>(std::lround(tint[k] * 65535.0f));
  src.white = false;
  const lanes::OneColor one = lanes::OneColor::Of({255, 255, 255, 255}, summary->alphaCells(), src);
  std::vector<Color32> target(static_cast<size_t>(realTarget ? CANVAS_W * CANVAS_H : 1024),
                              {90, 60, 30, 255});
  const std::vector<Row>& rows = Rows();
  for (auto _ : state) {
    for (const Row& r : rows) {
      Color32* dst = realTarget ? target.data() + static_cast<size_t>(r.y) * CANVAS_W + r.x : target.data();
      const int room = realTarget ? CANVAS_W - r.x - r.count : 1024 - r.count;
      lanes::eight::DrawRow<EBlendMode::Alpha, lanes::ESample::Bilinear>(
          src, &one, nullptr, {dst, r.count, r.u, r.v, r.du, r.dv, room});
    }
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["ns/px"] =
      benchmark::Counter(static_cast<double>(Pixels()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole kernel, its destination one row kept in cache.
void BM_AlphaCellKernelRowInCache(benchmark::State& state) {
  Kernel(state, false);
}
// The whole kernel into the 996 x 544 target, rows where the quads put them.
void BM_AlphaCellKernelRealTarget(benchmark::State& state) {
  Kernel(state, true);
}

// The loop, coordinates and indices with no fetch.
void BM_AlphaCellIndicesOnly(benchmark::State& state) {
  Run<EFetch::None>(state);
}
// Scalar loads put into the vector one at a time (the kernel's way).
void BM_AlphaCellFetchInserts(benchmark::State& state) {
  Run<EFetch::Inserts>(state);
}
// vpgatherdd.
void BM_AlphaCellFetchGather(benchmark::State& state) {
  Run<EFetch::Gather>(state);
}
// Scalar loads stored to memory, read back whole.
void BM_AlphaCellFetchThroughMemory(benchmark::State& state) {
  Run<EFetch::ScalarStore>(state);
}

// Coordinates and indices in scalar registers, cells read back from memory.
void BM_AlphaCellFetchScalarIndices(benchmark::State& state) {
  Run<EFetch::ScalarIndices>(state);
}

BENCHMARK(BM_AlphaCellIndicesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellFetchInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellFetchGather)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellFetchThroughMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellFetchScalarIndices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellKernelRowInCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaCellKernelRealTarget)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

BENCHMARK_MAIN();
