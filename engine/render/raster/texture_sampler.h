#pragma once
// Reads a texture the way fragment programs do: texture coordinates (0..1, v up) with the property's
// scale and offset applied, point or bilinear filtering, clamp or repeat. Bound once per draw; the
// sampling calls are inline and never allocate. A sampler of a missing texture reads its default colour.
#include <cmath>

#include "engine/render/shader.h"
#include "engine/render/raster/simd.h"
#include "engine/render/texture.h"

namespace tulvi::engine {

class TextureSampler {
 public:
  TextureSampler() : TextureSampler(nullptr, Vector4(1, 1, 0, 0), EDefaultTexture::White) {}
  // scaleOffset = (scale.x, scale.y, offset.x, offset.y). texture may be null or released.
  TextureSampler(const Texture* texture, Vector4 scaleOffset, EDefaultTexture fallback);

  bool hasTexture() const { return _hasTexture; }
  int width() const { return _w; }
  int height() const { return _h; }
  FilterMode filterMode() const { return _filter; }

  // --- one coordinate ---
  Color32 Fetch(int x, int y) const { return _texels[static_cast<size_t>(WrapY(y)) * _w + WrapX(x)]; }
  Color32 Point32(Vector2 uv) const {
    float x = uv.x * _mulU + _addU, y = uv.y * _mulV + _addV;
    return Fetch(FloorToTexel(ClampCoord(x, _fw)), FloorToTexel(ClampCoord(y, _fh)));
  }
  Color Point(Vector2 uv) const { return Point32(uv).ToColor(); }
  Color Bilinear(Vector2 uv) const;
  float BilinearAlpha(Vector2 uv) const;
  Color Sample(Vector2 uv) const { return _filter == FilterMode::Point ? Point(uv) : Bilinear(uv); }

  // --- four coordinates at once ---
  simd::UIntV Point32(simd::FloatV u, simd::FloatV v) const { return Gather(PointIndex(u, v)); }
  simd::ColorV Point(simd::FloatV u, simd::FloatV v) const { return simd::Unpack(Point32(u, v)); }
  simd::ColorV Bilinear(simd::FloatV u, simd::FloatV v) const;
  simd::FloatV BilinearAlpha(simd::FloatV u, simd::FloatV v) const;
  simd::ColorV Sample(simd::FloatV u, simd::FloatV v) const {
    return _filter == FilterMode::Point ? Point(u, v) : Bilinear(u, v);
  }
  simd::FloatV SampleAlpha(simd::FloatV u, simd::FloatV v) const {
    return _filter == FilterMode::Point ? simd::UnpackAlpha(Point32(u, v)) : BilinearAlpha(u, v);
  }
  simd::ColorV Sample(const simd::Vector2V& uv) const { return Sample(uv.x, uv.y); }

 private:
  friend class TexturedRaster;  // reads the texels and the mapping for its fixed-point loop
  struct Corners {
    simd::IntV i00, i10, i01, i11;
    simd::FloatV tx, ty;
  };

  int WrapX(int x) const { return _repeat ? ((x % _w) + _w) % _w : std::clamp(x, 0, _w - 1); }
  int WrapY(int y) const { return _repeat ? ((y % _h) + _h) % _h : std::clamp(y, 0, _h - 1); }
  // Texel-space coordinate folded into [0, size) (repeat) or clamped so that flooring it stays in range
  // (as far as float rounding allows: indices are clamped again as integers).
  float ClampCoord(float c, float size) const {
    if (_repeat) return c - std::floor(c / size) * size;
    return std::clamp(c, 0.0f, size - 1.0f);
  }
  simd::IntV PointIndex(simd::FloatV u, simd::FloatV v) const;
  Corners BilinearCorners(simd::FloatV u, simd::FloatV v) const;
  // Built from scalars rather than lane by lane in memory: four narrow stores read back as one vector
  // would stall store forwarding.
  simd::UIntV Gather(simd::IntV index) const {
    return simd::UIntV{simd::Bits(_texels[index[0]]), simd::Bits(_texels[index[1]]),
                       simd::Bits(_texels[index[2]]), simd::Bits(_texels[index[3]])};
  }

  const Texture* _texture = nullptr;  // null when reading the default colour
  const Color32* _texels = nullptr;
  // _h: the rows read, at most as many as 32-bit texel indices reach (textures past 2^31 texels read
  // their first rows alone).
  int _w = 1, _h = 1;
  float _fw = 1, _fh = 1;
  float _mulU = 1, _addU = 0, _mulV = 1, _addV = 0;  // texel-space x = u * _mulU + _addU
  FilterMode _filter = FilterMode::Point;
  bool _repeat = false;
  bool _hasTexture = false;
};

inline simd::IntV TextureSampler::PointIndex(simd::FloatV u, simd::FloatV v) const {
  using namespace simd;
  FloatV x = u * Splat(_mulU) + Splat(_addU), y = v * Splat(_mulV) + Splat(_addV);
  const FloatV w = Splat(_fw), h = Splat(_fh);
  if (_repeat) {
    x = x - Floor(x / w) * w;
    y = y - Floor(y / h) * h;
  }
  // Clamping first also keeps NaN and huge values out of the integer conversion; the integers are
  // clamped again since w - 1 rounds up to w in float for textures wider than 2^24.
  x = Clamp(x, Splat(0.0f), w - Splat(1.0f));
  y = Clamp(y, Splat(0.0f), h - Splat(1.0f));
  const IntV zero = SplatInt(0);
  return Clamp(ToIntTruncate(y), zero, SplatInt(_h - 1)) * SplatInt(_w) +
         Clamp(ToIntTruncate(x), zero, SplatInt(_w - 1));
}

inline TextureSampler::Corners TextureSampler::BilinearCorners(simd::FloatV u, simd::FloatV v) const {
  using namespace simd;
  FloatV fx = u * Splat(_mulU) + Splat(_addU - 0.5f), fy = v * Splat(_mulV) + Splat(_addV - 0.5f);
  const FloatV w = Splat(_fw), h = Splat(_fh);
  IntV x0, y0, x1, y1;
  Corners c;
  if (_repeat) {
    fx = fx - Floor(fx / w) * w;
    fy = fy - Floor(fy / h) * h;
    fx = Clamp(fx, Splat(0.0f), w - Splat(1.0f / 256.0f));
    fy = Clamp(fy, Splat(0.0f), h - Splat(1.0f / 256.0f));
    x0 = ToIntTruncate(fx);
    y0 = ToIntTruncate(fy);
    c.tx = fx - ToFloat(x0);
    c.ty = fy - ToFloat(y0);
    x0 = Clamp(x0, SplatInt(0), SplatInt(_w - 1));  // w - 1/256 is w in float past 2^16 texels
    y0 = Clamp(y0, SplatInt(0), SplatInt(_h - 1));
    x1 = x0 + 1;
    y1 = y0 + 1;
    x1 = x1 >= SplatInt(_w) ? SplatInt(0) : x1;
    y1 = y1 >= SplatInt(_h) ? SplatInt(0) : y1;
  } else {
    fx = Clamp(fx, Splat(-1.0f), w);
    fy = Clamp(fy, Splat(-1.0f), h);
    x0 = FloorToInt(fx);
    y0 = FloorToInt(fy);
    c.tx = fx - ToFloat(x0);
    c.ty = fy - ToFloat(y0);
    const IntV zero = SplatInt(0), maxX = SplatInt(_w - 1), maxY = SplatInt(_h - 1);
    x1 = Clamp(x0 + 1, zero, maxX);
    y1 = Clamp(y0 + 1, zero, maxY);
    x0 = Clamp(x0, zero, maxX);
    y0 = Clamp(y0, zero, maxY);
  }
  const IntV stride = SplatInt(_w);
  IntV row0 = y0 * stride, row1 = y1 * stride;
  c.i00 = row0 + x0;
  c.i10 = row0 + x1;
  c.i01 = row1 + x0;
  c.i11 = row1 + x1;
  return c;
}

inline simd::ColorV TextureSampler::Bilinear(simd::FloatV u, simd::FloatV v) const {
  using namespace simd;
  Corners c = BilinearCorners(u, v);
  ColorV c00 = Unpack(Gather(c.i00)), c10 = Unpack(Gather(c.i10));
  ColorV c01 = Unpack(Gather(c.i01)), c11 = Unpack(Gather(c.i11));
  return ColorV::Lerp(ColorV::Lerp(c00, c10, c.tx), ColorV::Lerp(c01, c11, c.tx), c.ty);
}

inline simd::FloatV TextureSampler::BilinearAlpha(simd::FloatV u, simd::FloatV v) const {
  using namespace simd;
  Corners c = BilinearCorners(u, v);
  FloatV a00 = UnpackAlpha(Gather(c.i00)), a10 = UnpackAlpha(Gather(c.i10));
  FloatV a01 = UnpackAlpha(Gather(c.i01)), a11 = UnpackAlpha(Gather(c.i11));
  return Lerp(Lerp(a00, a10, c.tx), Lerp(a01, a11, c.tx), c.ty);
}

}  // namespace tulvi::engine
