#pragma once
// Small builders shared by the rasterizer tests.
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh.h"
#include "engine/render/raster/raster_options.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace tulvi::engine::testing {

// World units equal pixels: (0, 0) is the bottom-left corner of the target.
inline Matrix4x4 PixelProjection(int width, int height) {
  return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -100.0f, 100.0f);
}

// A centred quad of w x h as six separate vertices in two triangles (the swatch layout), uv0 across it.
inline std::shared_ptr<Mesh> SwatchQuad(float w, float h) {
  auto m = std::make_shared<Mesh>();
  const float x = w / 2, y = h / 2;
  const Vector3 p[] = {{-x, -y, 0}, {-x, y, 0}, {x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
  const Vector2 uv[] = {{0, 0}, {0, 1}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
  const uint32_t tris[] = {0, 1, 2, 3, 4, 5};
  m->SetVertices(p);
  m->SetUVs(0, uv);
  m->SetTriangles(tris);
  return m;
}

inline std::shared_ptr<Texture2D> SolidTexture(int w, int h, Color32 c,
                                               FilterMode filter = FilterMode::Point) {
  auto t = std::make_shared<Texture2D>(w, h, c);
  t->filterMode = filter;
  return t;
}

// Texel (x, y) of a w x h texture with every texel different.
inline Color32 PatternTexel(int x, int y) {
  return {static_cast<uint8_t>(40 + x * 50), static_cast<uint8_t>(30 + y * 60),
          static_cast<uint8_t>(200 - x * 20 - y * 20), 255};
}

// Point-filtered, texel (x, y) = PatternTexel(x, y). Named apart from the IO tests' PatternTexture: the two
// share a namespace and a program, and one name for both let the linker pick either.
inline std::shared_ptr<Texture2D> PointPatternTexture(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  t->filterMode = FilterMode::Point;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, PatternTexel(x, y));
  return t;
}

// Changes some raster options for a scope, keeping the others; the options before come back after it.
class ScopedRasterOptions {
 public:
  explicit ScopedRasterOptions(const std::function<void(RasterOptions&)>& change)
      : _before(RasterOptions::Current()) {
    RasterOptions options = _before;
    change(options);
    RasterOptions::Set(options);
  }
  ~ScopedRasterOptions() { RasterOptions::Set(_before); }
  ScopedRasterOptions(const ScopedRasterOptions&) = delete;
  ScopedRasterOptions& operator=(const ScopedRasterOptions&) = delete;

 private:
  RasterOptions _before;
};

}  // namespace tulvi::engine::testing
