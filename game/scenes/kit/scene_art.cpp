/*
 * Makes sprites on the CPU, texel by texel, either from existing art or from formulas. The drawn
 * shapes pass a signed distance function to one rasteriser, which turns distance into soft-edged
 * fill and outline. The nine-slice and the stamp read texels from loaded sprites, and the veil
 * writes its alpha directly. Each drawing call allocates a new texture and nothing is cached here,
 * so callers should keep the result rather than ask again every frame.
 */
#include "game/scenes/kit/scene_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "engine/io/resources.h"
#include "engine/render/texture.h"

namespace tulvi::game::scenes {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

namespace {

// Clamps first, since converting an out-of-range float to uint8_t is undefined, then adds 0.5 to
// round to nearest: 0.5 becomes 128.
Color32 ToColor32(const Color& c) {
  auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Over: src drawn on dst (straight alpha).
Color Over(const Color& dst, const Color& src) {
  const float a = src.a + dst.a * (1 - src.a);
  // Both layers are fully transparent; returning here avoids dividing by zero below.
  if (a <= 0) return {0, 0, 0, 0};
  // Colours are weighted by alpha and divided by the result's alpha. With both alphas at 0.5 the
  // result is 0.75, and the source colour counts for two thirds.
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// A picture from a signed distance function (negative inside), with an outline of width ring around the
// fill; both edges one texel soft. Distances in texels, from the picture's centre, y up.
engine::SpritePtr FromDistance(int size, const Color& fill, const Color& outline, float ring,
                               const std::function<float(float, float)>& distance) {
  auto texture = std::make_shared<Texture2D>(size, size, Color32{0, 0, 0, 0});
  const float c = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at the texel's centre, hence the half, so that shapes come out symmetric for even
      // and odd sizes.
      const float d = distance(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      // Coverage is 1 up to half a texel inside the edge, 0.5 on it and 0 half a texel outside.
      // The outline's edge lies ring texels beyond the fill's.
      const float outer = std::clamp(0.5f - (d - ring), 0.0f, 1.0f);
      const float inner = std::clamp(0.5f - d, 0.0f, 1.0f);
      Color pixel{outline.r, outline.g, outline.b, outline.a * outer};
      // The outline is laid down as a full shape and the fill goes over it, so the fill's soft
      // edge blends into the outline colour instead of leaving a see-through seam.
      pixel = Over(pixel, Color{fill.r, fill.g, fill.b, fill.a * inner});
      texture->SetPixel(x, y, ToColor32(pixel));
    }
  }
  texture->name = "SceneArt";
  return engine::Sprite::Create(texture);
}

// Distance from a point to a segment. Clamping t keeps the nearest point between the ends. The two
// ends must differ, because the squared length is a divisor.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
  const float dx = px - ax - vx * t, dy = py - ay - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}

// Source texel of a destination texel along one axis of a nine-slice stretch.
int SliceSource(int d, int destSize, int srcSize, int lo, int hi) {
  if (d < lo) return d;
  // The far border is counted back from the end, so the last destination texel takes the last
  // source texel and the border is not scaled.
  if (d >= destSize - hi) return srcSize - (destSize - d);
  const int middleDest = std::max(1, destSize - lo - hi);
  const int middleSrc = std::max(1, srcSize - lo - hi);
  // Stretches the middle by nearest texel. From 30 to 100 texels with borders of 10, destination
  // 50 reads 10 + 40 * 10 / 80 = 15.
  return lo + (d - lo) * middleSrc / middleDest;
}

}  // namespace

// Returns null if the path does not exist, the load fails or the sprite has no texture, so callers
// must be ready for that.
engine::SpritePtr SceneArt::SlicedOrNull(const std::string& path, int width, int height) {
  if (!engine::Resources::Exists(path)) return nullptr;
  engine::SpritePtr source = engine::Resources::Load<engine::Sprite>(path);
  if (!source || !source->texture()) return nullptr;
  const engine::Texture& src = *source->texture();
  const engine::Rect r = source->rect();
  const int sx = static_cast<int>(r.x), sy = static_cast<int>(r.y);
  const int sw = static_cast<int>(r.width), sh = static_cast<int>(r.height);
  // The border is stored as left, bottom, right, top in x, y, z, w.
  const int left = static_cast<int>(source->border.x), bottom = static_cast<int>(source->border.y);
  const int right = static_cast<int>(source->border.z), top = static_cast<int>(source->border.w);
  auto texture = std::make_shared<Texture2D>(width, height, Color32{0, 0, 0, 0});
  for (int y = 0; y < height; ++y) {
    // Source coordinates are offset by the sprite's rect, so art that is only part of a larger
    // texture is read correctly.
    const int srcY = sy + SliceSource(y, height, sh, bottom, top);
    for (int x = 0; x < width; ++x) {
      texture->SetPixel(x, y, src.GetPixel(sx + SliceSource(x, width, sw, left, right), srcY));
    }
  }
  texture->name = path;
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)},
                                {0.5f, 0.5f}, source->pixelsPerUnit());
}

engine::SpritePtr SceneArt::Veil(float width, float height, float holeRadius, int texelsPerUnit) {
  const int w = std::max(1, static_cast<int>(width * static_cast<float>(texelsPerUnit)));
  const int h = std::max(1, static_cast<int>(height * static_cast<float>(texelsPerUnit)));
  // Starts fully opaque; only the square around the hole is rewritten below.
  auto texture = std::make_shared<Texture2D>(w, h, Color32{0, 0, 0, 255});
  const float radius = holeRadius * static_cast<float>(texelsPerUnit);
  // The soft band is 15% of the radius but at least 2 texels, which also keeps the division below
  // away from zero.
  const float soft = std::max(2.0f, radius * 0.15f);
  const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
  // Covers the radius and the whole band with some spare. The loops are cut to the sheet, so a
  // hole larger than the sheet stays within bounds.
  const int reach = static_cast<int>(radius + soft) + 2;
  for (int y = std::max(0, static_cast<int>(cy) - reach); y < std::min(h, static_cast<int>(cy) + reach);
       ++y) {
    for (int x = std::max(0, static_cast<int>(cx) - reach); x < std::min(w, static_cast<int>(cx) + reach);
         ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      // The band is centred on the radius. For a radius of 30 texels it is 4.5 wide: clear up to
      // 27.75, fully black from 32.25.
      const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - radius) / soft + 0.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, Color32{0, 0, 0, static_cast<uint8_t>(t * 255.0f)});
    }
  }
  texture->name = "TutorialVeil";
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                static_cast<float>(texelsPerUnit));
}

engine::SpritePtr SceneArt::Sparkle(int size) {
  const float half = static_cast<float>(size) * 0.5f;
  return FromDistance(size, Color::White(), Color{1, 1, 1, 0}, 0, [half](float x, float y) {
    // A four-pointed star: thin where |x| and |y| are both large.
    const float ax = std::abs(x) / half, ay = std::abs(y) / half;
    // The edge is where this sum equals 1: at the tips on the axes, and on the diagonal where both
    // terms are a quarter. At 48 texels the tips reach 24 from the centre but the diagonal only 6
    // along each axis.
    const float star = std::sqrt(ax) + std::sqrt(ay);
    // Scales the value to roughly texels for the edge softening; it is not an exact distance.
    return (star - 1.0f) * half * 0.5f;
  });
}

engine::SpritePtr SceneArt::NextGlyph(int size, const Color& fill, const Color& outline) {
  const float s = static_cast<float>(size);
  const float ring = s * 0.07f;
  const float round = s * 0.08f;
  // A triangle pointing right, its corners rounded.
  const float ax = -s * 0.22f, ay = s * 0.28f, bx = -s * 0.22f, by = -s * 0.28f, cx = s * 0.28f, cy = 0;
  return FromDistance(size, fill, outline, ring, [=](float x, float y) {
    auto side = [&](float x0, float y0, float x1, float y1) {
      return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    const bool inside = side(ax, ay, bx, by) <= 0 && side(bx, by, cx, cy) <= 0 && side(cx, cy, ax, ay) <= 0;
    const float edge = std::min(
        {Segment(x, y, ax, ay, bx, by), Segment(x, y, bx, by, cx, cy), Segment(x, y, cx, cy, ax, ay)});
    return (inside ? -edge : edge) - round + ring;
  });
}

engine::SpritePtr SceneArt::RestartGlyph(int size, const Color& fill, const Color& outline) {
  const float s = static_cast<float>(size);
  const float ring = s * 0.06f;
  const float radius = s * 0.24f;
  const float thickness = s * 0.075f;
  const float tipX = radius * std::cos(0.35f), tipY = radius * std::sin(0.35f);
  return FromDistance(size, fill, outline, ring, [=](float x, float y) {
    // Most of a ring, open at the upper right, with an arrow head at its end.
    float angle = std::atan2(y, x);
    // atan2 is negative below the x axis. Without the shift the whole lower half would count as
    // less than 0.5 and be cut from the ring.
    if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
    float arc = std::abs(std::sqrt(x * x + y * y) - radius) - thickness;
    // Raises the distance far above zero in the first 0.5 radians, which opens the gap where the
    // arrow head goes.
    if (angle < 0.5f) arc = std::max(arc, 0.5f * s);
    const float hx = tipX + s * 0.02f, hy = tipY + s * 0.02f;
    const float h0x = hx - s * 0.2f, h0y = hy + s * 0.02f;
    const float h1x = hx + s * 0.05f, h1y = hy + s * 0.2f;
    const float h2x = hx + s * 0.06f, h2y = hy - s * 0.12f;
    auto side = [&](float x0, float y0, float x1, float y1) {
      return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    const float s0 = side(h0x, h0y, h2x, h2y), s1 = side(h2x, h2y, h1x, h1y), s2 = side(h1x, h1y, h0x, h0y);
    // Accepts either sign, so the test does not depend on the winding of the head's corners.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    const float edge = std::min({Segment(x, y, h0x, h0y, h1x, h1y), Segment(x, y, h1x, h1y, h2x, h2y),
                                 Segment(x, y, h2x, h2y, h0x, h0y)});
    const float head = inside ? -edge : edge;
    // The minimum joins ring and head into one shape. Adding ring shrinks the fill so that the
    // outline ends on the intended contour: at size 100 the ring's fill is 3 texels wide with 6 of
    // outline on each side.
    return std::min(arc, head - s * 0.02f) + ring;
  });
}

engine::SpritePtr SceneArt::Stamp(const engine::SpritePtr& base, const engine::SpritePtr& glyph,
                                  engine::Vector2 offset) {
  if (!base || !base->texture()) return nullptr;
  // Without a glyph the caller gets the base sprite itself, not a copy.
  if (!glyph || !glyph->texture()) return base;
  const engine::Rect r = base->rect();
  const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
  auto texture = std::make_shared<Texture2D>(w, h, Color32{0, 0, 0, 0});
  // Copies just the base's rect into a new texture, so the shared art is left unchanged.
  texture->ReadPixels(*base->texture(), static_cast<int>(r.x), static_cast<int>(r.y), w, h);
  const engine::Rect g = glyph->rect();
  const int gw = static_cast<int>(g.width), gh = static_cast<int>(g.height);
  // Centres the glyph and drops fractions of the offset: base 100, glyph 40 and offset 5 start at
  // 35.
  const int ox = (w - gw) / 2 + static_cast<int>(offset.x), oy = (h - gh) / 2 + static_cast<int>(offset.y);
  for (int y = 0; y < gh; ++y) {
    for (int x = 0; x < gw; ++x) {
      const Color32 s = glyph->texture()->GetPixel(static_cast<int>(g.x) + x, static_cast<int>(g.y) + y);
      if (s.a == 0) continue;
      const Color32 d = texture->GetPixel(ox + x, oy + y);
      auto unit = [](uint8_t v) { return static_cast<float>(v) / 255.0f; };
      const Color over =
          Over({unit(d.r), unit(d.g), unit(d.b), unit(d.a)}, {unit(s.r), unit(s.g), unit(s.b), unit(s.a)});
      texture->SetPixel(ox + x, oy + y, ToColor32(over));
    }
  }
  texture->name = base->texture()->name;
  auto sprite =
      engine::Sprite::Create(texture, {0, 0, r.width, r.height}, base->pivot(), base->pixelsPerUnit());
  // Carries the border over, so the stamped sprite can still be used as a nine-slice.
  sprite->border = base->border;
  return sprite;
}

engine::SpritePtr SceneArt::Disc(int size, const Color& fill, const Color& outline, float ringWidth) {
  // The one-texel margin leaves room for the soft edge. At size 32 with a ring of 3, the radius is
  // 15: fill up to 12, outline up to 15.
  const float radius = static_cast<float>(size) * 0.5f - 1.0f;
  return FromDistance(size, fill, outline, ringWidth, [radius, ringWidth](float x, float y) {
    return std::sqrt(x * x + y * y) - radius + ringWidth;
  });
}

}  // namespace tulvi::game::scenes
