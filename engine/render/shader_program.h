#pragma once
// Fragment programs and the pixel loops that run them. Include where a shader is defined.
//
// A program is a type S with
//   struct Bound { ... };                                     // what one draw reads, filled by Bind
//   static bool Bind(const ShaderInput& in, Bound& out);      // once per draw batch; false draws nothing
// and one of
//   static simd::MaskV FragmentV(const Bound&, const VaryingsV& v, simd::ColorV& out);  // 4 pixels
//   static bool Fragment(const Bound&, const Varyings& v, Color& out);                   // 1 pixel
// returning false (or a false lane) to discard. Optionally
//   static constexpr uint32_t VARYINGS = VARYING_COLOR | VARYING_UV0;  // the vertex data it reads
//   static TexturedForm Textured(const Bound&);  // "texel x vertex colour x tint": the integer loop of
//                                                // textured_raster.h draws it where it can
//   template <EBlendMode B>
//   static bool DrawItem(const Bound&, const DrawItem&, const DrawBatch&);  // a loop of the program's own
//                                                // for one mesh draw; false leaves the draw to the loops here
// Example:
//   Shader::Define("Game/Tint").DeclareTexture("_MainTex").AddPass<TintProgram>(EBlendMode::Alpha);
#include <algorithm>
#include <concepts>

#include "engine/render/raster/blend.h"
#include "engine/render/raster/rasterizer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/shader_input.h"
#include "engine/render/raster/span_walker.h"
#include "engine/render/raster/textured_raster.h"

namespace tulvi::engine {
namespace raster_detail {

template <class S>
concept HasFragmentV = requires(const typename S::Bound& b, const VaryingsV& v, simd::ColorV& c) {
  { S::FragmentV(b, v, c) } -> std::same_as<simd::MaskV>;
};

template <class S>
concept HasFragment = requires(const typename S::Bound& b, const Varyings& v, Color& c) {
  { S::Fragment(b, v, c) } -> std::same_as<bool>;
};

// The optional fixed-point form (textured_raster.h): the program is "texel x vertex colour x tint".
template <class S>
concept HasTexturedForm = requires(const typename S::Bound& b) {
  { S::Textured(b) } -> std::same_as<TexturedForm>;
};

// The optional whole-draw form: the program rasterizes a mesh draw itself where it can.
template <class S, EBlendMode B>
concept HasItemLoop = requires(const typename S::Bound& b, const DrawItem& item, const DrawBatch& batch) {
  { S::template DrawItem<B>(b, item, batch) } -> std::same_as<bool>;
};

template <class S>
constexpr uint32_t VaryingsOf() {
  if constexpr (requires { S::VARYINGS; })
    return S::VARYINGS;
  else
    return VARYING_ALL;
}

// Running values of the used planes along a row, four lanes at a time.
template <uint32_t M, bool PERSPECTIVE>
struct LaneInterpolator {
  simd::FloatV cur[PLANE_SLOTS];
  simd::FloatV step[PLANE_SLOTS];

  static constexpr bool Used(int slot) {
    if (slot == VARYING_FLOATS) return PERSPECTIVE;
    uint32_t bit = slot < 4 ? VARYING_COLOR : (VARYING_UV0 << ((slot - 4) / 4));
    return (M & bit) != 0;
  }

  template <int FIRST>
  void StartGroup(const TriangleSetup& t, int x, int y) {
    for (int k = 0; k < 4; ++k) Start(t, FIRST + k, x, y);
  }
  void Start(const TriangleSetup& t, int i, int x, int y) {
    float base = t.v00[i] + t.ddx[i] * static_cast<float>(x) + t.ddy[i] * static_cast<float>(y);
    cur[i] = simd::Splat(base) + simd::Splat(t.ddx[i]) * simd::LaneOffsets();
    step[i] = simd::Splat(t.ddx[i] * simd::LANES);
  }

  void Begin(const TriangleSetup& t, int x, int y) {
    if constexpr (Used(0)) StartGroup<0>(t, x, y);
    if constexpr (Used(4)) StartGroup<4>(t, x, y);
    if constexpr (Used(8)) StartGroup<8>(t, x, y);
    if constexpr (Used(12)) StartGroup<12>(t, x, y);
    if constexpr (Used(16)) StartGroup<16>(t, x, y);
    if constexpr (PERSPECTIVE) Start(t, VARYING_FLOATS, x, y);
  }

  template <int FIRST>
  void AdvanceGroup() {
    cur[FIRST] += step[FIRST];
    cur[FIRST + 1] += step[FIRST + 1];
    cur[FIRST + 2] += step[FIRST + 2];
    cur[FIRST + 3] += step[FIRST + 3];
  }
  void Advance() {
    if constexpr (Used(0)) AdvanceGroup<0>();
    if constexpr (Used(4)) AdvanceGroup<4>();
    if constexpr (Used(8)) AdvanceGroup<8>();
    if constexpr (Used(12)) AdvanceGroup<12>();
    if constexpr (Used(16)) AdvanceGroup<16>();
    if constexpr (PERSPECTIVE) cur[VARYING_FLOATS] += step[VARYING_FLOATS];
  }

  void Fill(VaryingsV& v) const {
    simd::FloatV q = simd::Splat(1.0f);
    if constexpr (PERSPECTIVE) q = 1.0f / cur[VARYING_FLOATS];
    if constexpr (Used(0)) v.color = {cur[0] * q, cur[1] * q, cur[2] * q, cur[3] * q};
    if constexpr (Used(4)) FillSet<0>(v, q);
    if constexpr (Used(8)) FillSet<1>(v, q);
    if constexpr (Used(12)) FillSet<2>(v, q);
    if constexpr (Used(16)) FillSet<3>(v, q);
  }
  template <int SET>
  void FillSet(VaryingsV& v, simd::FloatV q) const {
    constexpr int s = 4 + SET * 4;
    v.uv[SET] = {cur[s] * q, cur[s + 1] * q, cur[s + 2] * q, cur[s + 3] * q};
  }
};

// Flattened: the program's fragment function and the samplers it calls are inlined into the pixel loop.
template <class S, EBlendMode B, bool PERSPECTIVE>
[[gnu::flatten]] void RasterLanes(const typename S::Bound& bound, const TriangleSetup& t,
                                  const TriangleSetup* pair, RenderTexture& target) {
  using namespace simd;
  constexpr uint32_t M = VaryingsOf<S>();
  LaneInterpolator<M, PERSPECTIVE> in;
  VaryingsV v{};
  const int width = target.width();
  ForEachSpan(t, pair, [&](int y, int x0, int x1) {
    Color32* row = target.row(y);
    in.Begin(t, x0, y);
    v.y = y;
    for (int x = x0; x <= x1; x += LANES) {
      const int n = std::min(LANES, x1 - x + 1);
      in.Fill(v);
      v.x = SplatInt(x) + IntV{0, 1, 2, 3};
      ColorV out{};
      MaskV keep = S::FragmentV(bound, v, out);
      if (n < LANES) keep &= IntV{0, 1, 2, 3} < SplatInt(n);
      if (Any(keep)) {
        // Short groups read and write whole lanes while they stay in the row (the extra lanes keep
        // their texels).
        const bool whole = n == LANES || x + LANES <= width;
        UIntV old;
        if (whole) {
          old = Load(row + x);
        } else {
          for (int i = 0; i < LANES; ++i) old[i] = i < n ? Bits(row[x + i]) : 0u;
        }
        UIntV px;
        if constexpr (BlendReadsDestination(B))
          px = Select(keep, Pack(Blend<B>(out, Unpack(old))), old);
        else
          px = Select(keep, Pack(out), old);
        if (whole) {
          Store(row + x, px);
        } else {
          for (int i = 0; i < n; ++i) {
            const uint32_t bits = px[i];  // clang takes no address of a vector lane
            std::memcpy(static_cast<void*>(row + x + i), &bits, sizeof(Color32));
          }
        }
      }
      in.Advance();
    }
  });
}

template <class S, EBlendMode B, bool PERSPECTIVE>
[[gnu::flatten]] void RasterPixels(const typename S::Bound& bound, const TriangleSetup& t,
                                   const TriangleSetup* pair, RenderTexture& target) {
  constexpr uint32_t M = VaryingsOf<S>();
  auto used = [](int slot) {
    if (slot == VARYING_FLOATS) return PERSPECTIVE;
    uint32_t bit = slot < 4 ? VARYING_COLOR : (VARYING_UV0 << ((slot - 4) / 4));
    return (M & bit) != 0;
  };
  float cur[PLANE_SLOTS] = {};
  Varyings v{};
  ForEachSpan(t, pair, [&](int y, int x0, int x1) {
    Color32* row = target.row(y);
    for (int i = 0; i < PLANE_SLOTS; ++i)
      if (used(i)) cur[i] = t.v00[i] + t.ddx[i] * static_cast<float>(x0) + t.ddy[i] * static_cast<float>(y);
    v.y = y;
    for (int x = x0; x <= x1; ++x) {
      float q = PERSPECTIVE ? 1.0f / cur[VARYING_FLOATS] : 1.0f;
      if (used(0)) v.color = {cur[0] * q, cur[1] * q, cur[2] * q, cur[3] * q};
      for (int set = 0; set < 4; ++set) {
        const int s = 4 + set * 4;
        if (used(s)) v.uv[set] = Vector4(cur[s], cur[s + 1], cur[s + 2], cur[s + 3]) * q;
      }
      v.x = x;
      Color out{};
      if (S::Fragment(bound, v, out)) {
        if constexpr (BlendReadsDestination(B))
          row[x] = Color32::From(Blend<B>(out, row[x].ToColor()));
        else
          row[x] = Color32::From(out);
      }
      for (int i = 0; i < PLANE_SLOTS; ++i)
        if (used(i)) cur[i] += t.ddx[i];
    }
  });
}

template <class S, EBlendMode B>
void DrawPass(const DrawBatch& batch) {
  static_assert(HasFragmentV<S> || HasFragment<S>, "a fragment program needs Fragment or FragmentV");
  typename S::Bound bound{};
  if (!S::Bind(*batch.input, bound)) return;
  for (const DrawItem& item : batch.items) {
    if constexpr (HasItemLoop<S, B>) {
      if (S::template DrawItem<B>(bound, item, batch)) continue;
    }
    auto triangles = Rasterizer::SetupTriangles(*item.mesh, item.mvp, batch.viewport, VaryingsOf<S>());
    for (size_t i = 0; i < triangles.size(); ++i) {
      const TriangleSetup& t = triangles[i];
      // The two halves of a quad are drawn as one.
      const TriangleSetup* pair = nullptr;
      if (i + 1 < triangles.size() && SpanWalker::Pairs(t, triangles[i + 1], VaryingsOf<S>()))
        pair = &triangles[++i];
      if constexpr (HasTexturedForm<S>) {
        if (TexturedRaster::Draw(S::Textured(bound), B, t, pair, *batch.target, batch.cover)) continue;
      }
      if constexpr (HasFragmentV<S>) {
        t.perspective ? RasterLanes<S, B, true>(bound, t, pair, *batch.target)
                      : RasterLanes<S, B, false>(bound, t, pair, *batch.target);
      } else {
        t.perspective ? RasterPixels<S, B, true>(bound, t, pair, *batch.target)
                      : RasterPixels<S, B, false>(bound, t, pair, *batch.target);
      }
    }
  }
}

}  // namespace raster_detail

template <class S>
Shader& Shader::AddPass(EBlendMode blend, std::string passName) {
  using namespace raster_detail;
  return AddPassFunctions(blend, std::move(passName),
                          {&DrawPass<S, EBlendMode::Alpha>, &DrawPass<S, EBlendMode::Premultiplied>,
                           &DrawPass<S, EBlendMode::Additive>, &DrawPass<S, EBlendMode::Multiply>,
                           &DrawPass<S, EBlendMode::Erase>, &DrawPass<S, EBlendMode::Replace>});
}

}  // namespace tulvi::engine
