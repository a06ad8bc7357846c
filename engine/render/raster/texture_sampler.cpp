/*
 * Binds a texture, or a single default texel, and blends colours for one coordinate at a time. The
 * constructor folds scale, offset and size into one multiply and add per axis.
 */
#include "engine/render/raster/texture_sampler.h"

#include <algorithm>
#include <limits>

namespace tulvi::engine {
namespace {

const Color32 DEFAULT_TEXELS[] = {{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 0}, {128, 128, 128, 255}};

}  // namespace

TextureSampler::TextureSampler(const Texture* texture, Vector4 st, EDefaultTexture fallback) {
  if (texture && texture->HasPixels() && texture->width() > 0 && texture->height() > 0) {
    _texture = texture;
    _texels = texture->pixels().data();
    _w = texture->width();
    // Keeps _w * _h within int32_t: a width of 65536 reads at most 32767 rows.
    _h = std::min(texture->height(), std::numeric_limits<int32_t>::max() / _w);
    _filter = texture->filterMode;
    _repeat = texture->wrapMode == TextureWrapMode::Repeat;
    _hasTexture = true;
  } else {
    // _w and _h stay 1, so every coordinate resolves to this one texel.
    _texels = &DEFAULT_TEXELS[static_cast<int>(fallback)];
  }
  _fw = static_cast<float>(_w);
  _fh = static_cast<float>(_h);
  _mulU = st.x * _fw;
  _mulV = st.y * _fh;
  _addU = st.z * _fw;
  _addV = st.w * _fh;
}

Color TextureSampler::Bilinear(Vector2 uv) const {
  // Texel centres sit at half steps: at width 4 and unit scale, u = 0.375 gives 1.5 - 0.5 = 1,
  // texel 1 unblended across x.
  float fx = uv.x * _mulU + _addU - 0.5f, fy = uv.y * _mulV + _addV - 0.5f;
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  // Far outside a clamped texture every corner is the edge texel; keep the integers in range.
  int x0 = FloorToTexel(std::clamp(x0f, -2.0f, _fw + 1.0f)),
      y0 = FloorToTexel(std::clamp(y0f, -2.0f, _fh + 1.0f));
  if (_repeat) {
    // Folds the unclamped value: fx = -0.5 at width 4 becomes 3.5, so x0 is 3 and Fetch wraps x0 +
    // 1 to 0.
    x0 = FloorToTexel(ClampCoord(fx, _fw));
    y0 = FloorToTexel(ClampCoord(fy, _fh));
  }
  Color c00 = Fetch(x0, y0).ToColor(), c10 = Fetch(x0 + 1, y0).ToColor();
  Color c01 = Fetch(x0, y0 + 1).ToColor(), c11 = Fetch(x0 + 1, y0 + 1).ToColor();
  return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

float TextureSampler::BilinearAlpha(Vector2 uv) const {
  return Bilinear(uv).a;
}

}  // namespace tulvi::engine
