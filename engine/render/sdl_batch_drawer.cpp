/*
 * Turns an indexed triangle list into SDL copy and geometry calls. Draw walks the list three
 * indices at a time: a pair of triangles that TryCopy accepts becomes one rectangle, and any other
 * triangle goes to AddTriangle, which halves it until it is small enough and queues the pieces in
 * _pending. FlushGeometry sends the queue in one call and empties it, so nothing is left in
 * _pending when Draw returns.
 */
#include "engine/render/sdl_batch_drawer.h"

#include <algorithm>
#include <cmath>

namespace tulvi::engine {

namespace {

constexpr float EPS = 1e-3f;

bool Same(float a, float b) {
  return std::fabs(a - b) <= EPS;
}
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
  // Halves round up, so 255 and 0 give 128. The sum is taken in int because it can reach 511, past
  // a Uint8.
  auto m = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((int{x} + int{y} + 1) / 2); };
  return {
      {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
      {m(a.color.r, b.color.r), m(a.color.g, b.color.g), m(a.color.b, b.color.b), m(a.color.a, b.color.a)},
      {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

float Dist2(const SDL_FPoint& a, const SDL_FPoint& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

void SdlBatchDrawer::Draw(SDL_Texture* texture, Vector2Int textureSize, const SDL_Vertex* vertices,
                          const int* indices, int indexCount, const SDL_Rect& clip, Counts& counts) {
  const double side = texture ? std::max(textureSize.x, textureSize.y) : 256.0;
  _pending.clear();
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const int* tri = indices + i;
    // Two triangles (a, b, c) (a, c, d) making an upright rectangle: one copy.
    if (texture && i + 5 < indexCount && tri[3] == tri[0] && tri[4] == tri[2] &&
        TryCopy(texture, textureSize, vertices, tri)) {
      FlushGeometry(texture, counts);  // keep the drawing order
      ++counts.copies;
      counts.triangles += 2;
      // With the loop's own step this passes all six indices of the quad.
      i += 3;
      continue;
    }
    AddTriangle(vertices[tri[0]], vertices[tri[1]], vertices[tri[2]], side, clip, 0);
    ++counts.triangles;
  }
  FlushGeometry(texture, counts);
}

bool SdlBatchDrawer::TryCopy(SDL_Texture* texture, Vector2Int size, const SDL_Vertex* v, const int* tri) {
  // Corners in order round the outline: indices 0, 1, 2, 0, 2, 3 give vertices 0, 1, 2, 3.
  const SDL_Vertex* c[4] = {&v[tri[0]], &v[tri[1]], &v[tri[2]], &v[tri[5]]};
  for (int k = 1; k < 4; ++k)
    if (!SameColor(c[0]->color, c[k]->color)) return false;
  // Consecutive corners must alternate between a horizontal and a vertical edge.
  bool horizontalFirst = Same(c[0]->position.y, c[1]->position.y);
  for (int k = 0; k < 4; ++k) {
    const SDL_FPoint& p = c[k]->position;
    const SDL_FPoint& q = c[(k + 1) % 4]->position;
    bool horizontal = (k % 2 == 0) == horizontalFirst;
    if (horizontal ? !Same(p.y, q.y) : !Same(p.x, q.x)) return false;
  }
  float x0 = c[0]->position.x, x1 = x0, y0 = c[0]->position.y, y1 = y0;
  for (const SDL_Vertex* k : c) {
    x0 = std::min(x0, k->position.x);
    x1 = std::max(x1, k->position.x);
    y0 = std::min(y0, k->position.y);
    y1 = std::max(y1, k->position.y);
  }
  if (x1 - x0 < EPS || y1 - y0 < EPS) return false;
  // Texture coordinates must grow with x and y (no mirroring, no rotation) and be linear in them.
  float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
  for (const SDL_Vertex* k : c) {
    bool left = Same(k->position.x, x0), top = Same(k->position.y, y0);
    (left ? u0 : u1) = k->tex_coord.x;
    (top ? t0 : t1) = k->tex_coord.y;
  }
  // The loop above kept the value of the last corner seen on each side. This one refuses the quad
  // when the side's other corner disagrees, as it does for a rotated or skewed mapping.
  for (const SDL_Vertex* k : c) {
    bool left = Same(k->position.x, x0), top = Same(k->position.y, y0);
    if (!Same(k->tex_coord.x, left ? u0 : u1) || !Same(k->tex_coord.y, top ? t0 : t1)) return false;
  }
  if (u1 <= u0 || t1 <= t0) return false;
  // On a texture 64 texels wide, u from 0.25 to 0.75 gives sx 16 and sw 32, which pass; starting
  // at 0.26 gives sx 16.64 and the quad is refused.
  float sx = u0 * size.x, sy = t0 * size.y, sw = (u1 - u0) * size.x, sh = (t1 - t0) * size.y;
  // Whole texels only; other rectangles stay triangles so that sampling matches.
  if (!Same(sx, std::round(sx)) || !Same(sy, std::round(sy)) || !Same(sw, std::round(sw)) ||
      !Same(sh, std::round(sh)))
    return false;
  SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
               static_cast<int>(std::lround(sw)), static_cast<int>(std::lround(sh))};
  // Whole-pixel edges: the software renderer truncates a copy's position and size separately, which would
  // leave a one-pixel gap between quads that meet at a fraction of a pixel (the pieces of a sliced panel).
  const float left = std::round(x0), top = std::round(y0);
  // The size comes from the rounded edges, so neighbours spanning 10.4 to 20.6 and 20.6 to 30.2
  // become 10 to 21 and 21 to 30.
  SDL_FRect dst{left, top, std::round(x1) - left, std::round(y1) - top};
  // A thin quad can round to nothing, as 5.1 to 5.4 does. Returning true tells Draw it is dealt
  // with, so it is not drawn as triangles instead.
  if (dst.w <= 0 || dst.h <= 0) return true;
  SDL_SetTextureColorMod(texture, c[0]->color.r, c[0]->color.g, c[0]->color.b);
  SDL_SetTextureAlphaMod(texture, c[0]->color.a);
  SDL_RenderCopyF(_renderer, texture, &src, &dst);
  // The mods stay on the texture after the copy, so without this reset its next copy elsewhere
  // would inherit the tint.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

void SdlBatchDrawer::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double side,
                                 const SDL_Rect& clip, int depth) {
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  float minY = std::min({a.position.y, b.position.y, c.position.y});
  float maxY = std::max({a.position.y, b.position.y, c.position.y});
  // Runs again for each piece, so a large triangle sheds the halves whose bounding box misses the
  // clip.
  if (maxX < clip.x || minX > clip.x + clip.w || maxY < clip.y || minY > clip.y + clip.h) return;
  double area =
      std::fabs((static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                (static_cast<double>(c.position.x) - a.position.x) * (b.position.y - a.position.y)) *
      0.5;
  // Each split halves the area. With a 2048-texel side the limit is 65536 square pixels, so half
  // of a 1024 x 1024 quad (524288) is split three times into 8 pieces. The depth limit bounds the
  // recursion whatever the input.
  if (area * side <= MAX_AREA_TIMES_SIDE || depth >= 24) {
    _pending.push_back(a);
    _pending.push_back(b);
    _pending.push_back(c);
    return;
  }
  // Split the longest edge.
  float ab = Dist2(a.position, b.position), bc = Dist2(b.position, c.position),
        ca = Dist2(c.position, a.position);
  if (ab >= bc && ab >= ca) {
    SDL_Vertex m = Mid(a, b);
    AddTriangle(a, m, c, side, clip, depth + 1);
    AddTriangle(m, b, c, side, clip, depth + 1);
  } else if (bc >= ca) {
    SDL_Vertex m = Mid(b, c);
    AddTriangle(a, b, m, side, clip, depth + 1);
    AddTriangle(a, m, c, side, clip, depth + 1);
  } else {
    SDL_Vertex m = Mid(c, a);
    AddTriangle(a, b, m, side, clip, depth + 1);
    AddTriangle(m, b, c, side, clip, depth + 1);
  }
}

void SdlBatchDrawer::FlushGeometry(SDL_Texture* texture, Counts& counts) {
  if (_pending.empty()) return;
  // No index array is needed: _pending is a flat list with three vertices per triangle, shared
  // corners repeated.
  SDL_RenderGeometry(_renderer, texture, _pending.data(), static_cast<int>(_pending.size()), nullptr, 0);
  ++counts.geometryCalls;
  _pending.clear();
}

}  // namespace tulvi::engine
