#include "engine/render/raster/rasterizer.h"

#include <vector>

#include "engine/render/raster/raster_kernels.h"

namespace tulvi::engine {
namespace {

constexpr int SUBPIXEL_BITS = 8;
constexpr int64_t SUBPIXEL = 1 << SUBPIXEL_BITS;
constexpr float W_EPSILON = 1e-5f;
// Projected corners must lie within this many pixels of the origin, so that the fixed-point edge functions
// (products of two coordinate differences) stay inside 64 bits. The guard band keeps every corner of a
// viewport of sane size far inside; beyond it lie only non-finite corners and absurd viewports, whose
// triangles are dropped.
constexpr double MAX_PIXEL = 1 << 22;
// A vertex with a non-finite clip position: every triangle using it is dropped.
constexpr uint32_t NON_FINITE = 1u << 31;

struct ClipVertex {
  Vector4 clip;
  float attr[VARYING_FLOATS];
  uint32_t outside;  // bit p: outside clip plane p
};

using Double2 = double __attribute__((vector_size(16)));

struct ScreenVertex {
  int64_t X, Y;  // fixed point pixels
  double x, y;   // the same as floating point
  double invW;
  const float* attr;
};

// Planes a vertex must lie inside: w > eps, -w <= z <= w, and a guard band for x and y that keeps the
// fixed-point edge functions far from overflow.
float PlaneDistance(const Vector4& c, int plane, float guard) {
  switch (plane) {
    case 0:
      return c.w - W_EPSILON;
    case 1:
      return c.z + c.w;
    case 2:
      return c.w - c.z;
    case 3:
      return c.x + guard * c.w;
    case 4:
      return guard * c.w - c.x;
    case 5:
      return c.y + guard * c.w;
    default:
      return guard * c.w - c.y;
  }
}
constexpr int PLANE_COUNT = 7;

// The planes a vertex lies outside of, bit p for plane p: PlaneDistance(c, p, guard) < 0 for each.
uint32_t Outside(const Vector4& c, float guard) {
  const float band = guard * c.w;
  return uint32_t{c.w - W_EPSILON < 0} | uint32_t{c.z + c.w < 0} << 1 | uint32_t{c.w - c.z < 0} << 2 |
         uint32_t{c.x + band < 0} << 3 | uint32_t{band - c.x < 0} << 4 | uint32_t{c.y + band < 0} << 5 |
         uint32_t{band - c.y < 0} << 6;
}

// std::llround without the library call for the magnitudes of fixed-point screen coordinates (the rest,
// NaN included, still goes to the library).
int64_t RoundHalfAway(double x) {
  if (!(std::abs(x) < 0x1p62)) return std::llround(x);
  const int64_t i = static_cast<int64_t>(x);
  const double frac = x - static_cast<double>(i);
  return i + int64_t{frac >= 0.5} - int64_t{frac <= -0.5};
}

ClipVertex Intersect(const ClipVertex& a, const ClipVertex& b, float da, float db, uint32_t mask) {
  float t = da / (da - db);
  ClipVertex out;
  out.clip = a.clip + (b.clip - a.clip) * t;
  out.outside = 0;  // only the clipping loop reads its planes, through PlaneDistance
  for (int i = 0; i < VARYING_FLOATS; ++i) {
    bool used = mask & (i < 4 ? VARYING_COLOR : (VARYING_UV0 << ((i - 4) / 4)));
    out.attr[i] = used ? a.attr[i] + (b.attr[i] - a.attr[i]) * t : 0.0f;
  }
  return out;
}

class Setup {
 public:
  std::vector<ClipVertex> vertices;
  // The first count are this call's; the rest is room kept from earlier calls, set up over in place.
  std::vector<TriangleSetup> triangles;
  size_t count = 0;
  std::vector<ClipVertex> polyA, polyB;

  void Triangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const RasterViewport& vp,
                uint32_t mask, float guard) {
    if (a.outside & b.outside & c.outside) return;  // wholly outside one plane
    const uint32_t outside = a.outside | b.outside | c.outside;
    if (outside & NON_FINITE) return;
    if (!outside) {
      Emit(a, b, c, vp, mask);
      return;
    }
    polyA.assign({a, b, c});
    for (int p = 0; p < PLANE_COUNT; ++p) {
      if (!(outside & (1u << p))) continue;
      polyB.clear();
      for (size_t i = 0; i < polyA.size(); ++i) {
        const ClipVertex& s = polyA[i];
        const ClipVertex& e = polyA[(i + 1) % polyA.size()];
        float ds = PlaneDistance(s.clip, p, guard), de = PlaneDistance(e.clip, p, guard);
        if (ds >= 0) polyB.push_back(s);
        if ((ds >= 0) != (de >= 0)) polyB.push_back(Intersect(s, e, ds, de, mask));
      }
      polyA.swap(polyB);
      if (polyA.size() < 3) return;
    }
    for (size_t i = 1; i + 1 < polyA.size(); ++i) Emit(polyA[0], polyA[i], polyA[i + 1], vp, mask);
  }

 private:
  // False when the vertex lands too far out (or nowhere: NaN) for the fixed-point set-up.
  static bool Project(const ClipVertex& v, const RasterViewport& vp, ScreenVertex& s) {
    s.invW = 1.0 / v.clip.w;
    double px = vp.x + (v.clip.x * s.invW * 0.5 + 0.5) * vp.width;
    double py = vp.y + (v.clip.y * s.invW * 0.5 + 0.5) * vp.height;
    if (!(std::abs(px) < MAX_PIXEL && std::abs(py) < MAX_PIXEL)) return false;
    s.X = RoundHalfAway(px * SUBPIXEL);
    s.Y = RoundHalfAway(py * SUBPIXEL);
    s.x = static_cast<double>(s.X) / SUBPIXEL;
    s.y = static_cast<double>(s.Y) / SUBPIXEL;
    s.attr = v.attr;
    return true;
  }

  void Emit(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const RasterViewport& vp,
            uint32_t mask) {
    ScreenVertex s[3];
    if (!Project(a, vp, s[0]) || !Project(b, vp, s[1]) || !Project(c, vp, s[2])) return;
    int64_t area = (s[1].X - s[0].X) * (s[2].Y - s[0].Y) - (s[2].X - s[0].X) * (s[1].Y - s[0].Y);
    if (area == 0) return;
    if (area < 0) {  // drawn from both sides: turn clockwise triangles counter-clockwise
      std::swap(s[1], s[2]);
      area = -area;
    }
    // Set up in place; counted only once it covers a pixel.
    if (count == triangles.size()) triangles.emplace_back();
    TriangleSetup& t = triangles[count];
    int64_t minXf = std::min({s[0].X, s[1].X, s[2].X}), maxXf = std::max({s[0].X, s[1].X, s[2].X});
    int64_t minYf = std::min({s[0].Y, s[1].Y, s[2].Y}), maxYf = std::max({s[0].Y, s[1].Y, s[2].Y});
    // Pixel x is a candidate when its centre x + 0.5 lies within the box.
    const int64_t half = SUBPIXEL / 2;
    t.minX =
        static_cast<int>(std::max<int64_t>((minXf - half + SUBPIXEL - 1) >> SUBPIXEL_BITS, vp.scissor.x0));
    t.maxX = static_cast<int>(std::min<int64_t>((maxXf - half) >> SUBPIXEL_BITS, vp.scissor.x1 - 1));
    t.minY =
        static_cast<int>(std::max<int64_t>((minYf - half + SUBPIXEL - 1) >> SUBPIXEL_BITS, vp.scissor.y0));
    t.maxY = static_cast<int>(std::min<int64_t>((maxYf - half) >> SUBPIXEL_BITS, vp.scissor.y1 - 1));
    if (t.minX > t.maxX || t.minY > t.maxY) return;

    for (int e = 0; e < 3; ++e) {
      const ScreenVertex& p = s[e];
      const ScreenVertex& q = s[(e + 1) % 3];
      int64_t ea = p.Y - q.Y, eb = q.X - p.X;
      int64_t ec = -(ea * p.X + eb * p.Y);
      // Top-left rule (y up, counter-clockwise): left edges run downwards, top edges run leftwards.
      bool owns = ea > 0 || (ea == 0 && eb < 0);
      t.edgeA[e] = ea * SUBPIXEL;
      t.edgeB[e] = eb * SUBPIXEL;
      t.edgeC[e] = half * (ea + eb) + ec - (owns ? 0 : 1);
    }

    const double w0 = 1.0 / s[0].invW;
    t.perspective = std::abs(1.0 / s[1].invW - w0) > 1e-6 * std::abs(w0) ||
                    std::abs(1.0 / s[2].invW - w0) > 1e-6 * std::abs(w0);
    double d1x = s[1].x - s[0].x, d1y = s[1].y - s[0].y;
    double d2x = s[2].x - s[0].x, d2y = s[2].y - s[0].y;
    double invArea = 1.0 / (d1x * d2y - d2x * d1y);
    auto plane = [&](int slot, double f0, double f1, double f2) {
      double dfdx = ((f1 - f0) * d2y - (f2 - f0) * d1y) * invArea;
      double dfdy = ((f2 - f0) * d1x - (f1 - f0) * d2x) * invArea;
      t.ddx[slot] = static_cast<float>(dfdx);
      t.ddy[slot] = static_cast<float>(dfdy);
      t.v00[slot] = static_cast<float>(f0 + dfdx * (0.5 - s[0].x) + dfdy * (0.5 - s[0].y));
    };
    // Four slots to each kind of vertex data: colour, then each uv set.
    for (int first = 0; first < VARYING_FLOATS; first += 4) {
      if (!(mask & (first == 0 ? VARYING_COLOR : (VARYING_UV0 << ((first - 4) / 4))))) {
        for (int i = first; i < first + 4; ++i) t.v00[i] = t.ddx[i] = t.ddy[i] = 0.0f;
        continue;
      }
      // Two slots at a time in double lanes: the same arithmetic as plane() for each.
      for (int i = first; i < first + 4; i += 2) {
        auto at = [&](int v) {
          Double2 f{s[v].attr[i], s[v].attr[i + 1]};
          return t.perspective ? f * s[v].invW : f;
        };
        const Double2 f0 = at(0), f1 = at(1), f2 = at(2);
        const Double2 dfdx = ((f1 - f0) * d2y - (f2 - f0) * d1y) * invArea;
        const Double2 dfdy = ((f2 - f0) * d1x - (f1 - f0) * d2x) * invArea;
        const Double2 v00 = f0 + dfdx * (0.5 - s[0].x) + dfdy * (0.5 - s[0].y);
        for (int k = 0; k < 2; ++k) {
          t.ddx[i + k] = static_cast<float>(dfdx[k]);
          t.ddy[i + k] = static_cast<float>(dfdy[k]);
          t.v00[i + k] = static_cast<float>(v00[k]);
        }
      }
    }
    if (t.perspective)
      plane(VARYING_FLOATS, s[0].invW, s[1].invW, s[2].invW);
    else
      t.v00[VARYING_FLOATS] = 1.0f, t.ddx[VARYING_FLOATS] = t.ddy[VARYING_FLOATS] = 0.0f;
    ++count;
  }
};

Setup& Scratch() {
  thread_local Setup setup;
  return setup;
}

}  // namespace

std::span<const TriangleSetup> SetupTrianglesBaseline(const Mesh& mesh, const Matrix4x4& mvp,
                                                      const RasterViewport& vp, uint32_t mask) {
  Setup& s = Scratch();
  s.count = 0;
  if (vp.scissor.IsEmpty()) return {};
  const auto& positions = mesh.vertices();
  const auto& colors = mesh.colors();
  const size_t n = positions.size();
  // A guard band a few thousand targets wide keeps every fixed-point product inside 64 bits.
  const float extent = std::max({vp.width, vp.height, 1.0f});
  const float guard = std::max(1.0f, static_cast<float>(1 << 21) / extent);
  s.vertices.resize(n);
  for (size_t i = 0; i < n; ++i) {
    ClipVertex& v = s.vertices[i];
    v.clip = mvp * Vector4(positions[i], 1.0f);
    const bool finite = std::isfinite(v.clip.x) && std::isfinite(v.clip.y) && std::isfinite(v.clip.z) &&
                        std::isfinite(v.clip.w);
    v.outside = finite ? Outside(v.clip, guard) : NON_FINITE;
    if (mask & VARYING_COLOR) {
      Color c = i < colors.size() ? colors[i] : Color::White();
      v.attr[0] = c.r, v.attr[1] = c.g, v.attr[2] = c.b, v.attr[3] = c.a;
    }
    for (int set = 0; set < Mesh::UV_CHANNELS; ++set) {
      if (!(mask & (VARYING_UV0 << set))) continue;
      const auto& uv = mesh.uv(set);
      Vector4 u = i < uv.size() ? uv[i] : Vector4(0.0f);
      float* dst = v.attr + 4 + set * 4;
      dst[0] = u.x, dst[1] = u.y, dst[2] = u.z, dst[3] = u.w;
    }
  }
  const auto& idx = mesh.triangles();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n) continue;
    s.Triangle(s.vertices[idx[i]], s.vertices[idx[i + 1]], s.vertices[idx[i + 2]], vp, mask, guard);
  }
  return {s.triangles.data(), s.count};
}

#if defined(TULVI_SIMD_EIGHT_LANES)
// Compiled for AVX2 with everything it calls inline: three-operand forms, fewer register copies, and no
// fused multiply-adds, so the same triangles.
[[gnu::flatten, gnu::target("avx2")]] std::span<const TriangleSetup> SetupTrianglesAvx2(
    const Mesh& mesh, const Matrix4x4& mvp, const RasterViewport& vp, uint32_t mask) {
  return SetupTrianglesBaseline(mesh, mvp, vp, mask);
}
#endif

std::span<const TriangleSetup> Rasterizer::SetupTriangles(const Mesh& mesh, const Matrix4x4& mvp,
                                                          const RasterViewport& vp, uint32_t mask) {
  return RasterOptions::Kernels().setupTriangles(mesh, mvp, vp, mask);
}

}  // namespace tulvi::engine
