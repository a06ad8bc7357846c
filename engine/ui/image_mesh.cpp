// The geometry of Image: simple, nine-slice and filled (linear and radial) quads.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace tulvi::engine {
namespace {

constexpr float PI = 3.14159265358979f;

struct UvBox {
  Vector2 min{0, 0}, max{1, 1};
};

// Divides the sprite's pixel rectangle by the texture size: x from 64 to 128 in a texture 256 wide
// becomes 0.25 to 0.5. No sprite, no texture or a zero-sized one gives the default box from 0 to
// 1, which also avoids the division by zero.
UvBox SpriteUv(const Sprite* s) {
  if (!s || !s->texture() || s->texture()->width() == 0 || s->texture()->height() == 0) return {};
  const Vector2 size(static_cast<float>(s->texture()->width()), static_cast<float>(s->texture()->height()));
  const Rect& r = s->rect();
  return {Vector2(r.x, r.y) / size, Vector2(r.xMax(), r.yMax()) / size};
}

// Where the ray from c at angle a (radians) leaves the unit square [0,1]^2 (c inside or on its edge).
Vector2 RayToSquareEdge(Vector2 c, float a) {
  const Vector2 d(std::cos(a), std::sin(a));
  float t = 1e9f;
  for (int axis = 0; axis < 2; ++axis) {
    // A nearly parallel axis must be skipped. From the corner (0, 0) at 90 degrees the cosine can
    // come out as a tiny negative number, and the side x = 0 would then be hit at distance 0,
    // leaving the point stuck on c.
    if (std::abs(d[axis]) < 1e-6f) continue;
    const float bound = d[axis] > 0 ? 1.0f : 0.0f;
    const float ti = (bound - c[axis]) / d[axis];
    // The nearest side ahead wins: from (0.5, 0.5) at 0 degrees only x = 1 counts, t is 0.5 and
    // the result is (1, 0.5).
    if (ti >= 0) t = std::min(t, ti);
  }
  // t still at its starting value means that no side was hit, and the result falls back to c. The
  // clamp below removes rounding overshoot.
  if (t > 1e8f) t = 0;
  return glm::clamp(c + d * t, Vector2(0, 0), Vector2(1, 1));
}

}  // namespace

std::shared_ptr<const Texture> Image::MainTexture() const {
  return _sprite ? _sprite->texture() : nullptr;
}

void Image::PopulateMesh(UIMesh& mesh) {
  const RectTransform* rt = GetRectTransform();
  if (!rt) return;
  const Rect r = rt->GetRect();
  const Color32 c = Color32::From(DrawColor());
  // This case must leave before the switch, because SlicedMesh reads _sprite without a check of
  // its own. The result is a plain quad in the draw colour.
  if (!_sprite) {
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, c);
    return;
  }
  switch (type) {
    case EType::Simple:
      SimpleMesh(mesh, r, c);
      break;
    case EType::Sliced:
      SlicedMesh(mesh, r, c);
      break;
    case EType::Filled:
      FilledMesh(mesh, r, c);
      break;
  }
}

void Image::SimpleMesh(UIMesh& mesh, Rect r, Color32 c) const {
  if (preserveAspect) {
    const Vector2 size = SpritePixelSize();
    if (size.x > 0 && size.y > 0 && r.width > 0 && r.height > 0) {
      const float spriteAspect = size.x / size.y, rectAspect = r.width / r.height;
      // The fraction of r at which the local origin lies. Only one dimension shrinks, and the
      // freed space is split by this fraction so the origin keeps its relative place. A square
      // sprite in a 200 by 100 rectangle starting at x = -100 gets w = 100 and x = -100 + 100 *
      // 0.5 = -50.
      const Vector2 pivot(-r.x / r.width, -r.y / r.height);
      if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
      } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
      }
    }
  }
  const UvBox uv = SpriteUv(_sprite.get());
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, uv.min, uv.max, c);
}

void Image::SlicedMesh(UIMesh& mesh, Rect r, Color32 c) const {
  const Vector4 border = _sprite->border;  // left, bottom, right, top in texels
  // Without borders there is nothing to slice. This is also the one path here on which
  // preserveAspect has an effect, since the nine-slice code below doesn't read it.
  if (border == Vector4(0, 0, 0, 0)) {
    SimpleMesh(mesh, r, c);
    return;
  }
  const UvBox uv = SpriteUv(_sprite.get());
  const Rect& s = _sprite->rect();
  // Border size on the canvas falls as sprite density rises: at twice the default pixels per unit,
  // a border of 20 texels takes 10 units.
  const float unit = Sprite::DEFAULT_PIXELS_PER_UNIT / _sprite->pixelsPerUnit();
  Vector4 b = border * unit;  // in canvas units
  // A rectangle smaller than its borders shrinks them in proportion.
  const float bx = b.x + b.z, by = b.y + b.w;
  // Both sides use the sum taken before shrinking, so their ratio holds: borders 30 and 10 in a
  // width of 20 become 15 and 5. The uv cuts below still use the full texel borders, so corners
  // are squeezed, not cropped.
  if (bx > r.width && bx > 0) b.x *= r.width / bx, b.z *= r.width / bx;
  if (by > r.height && by > 0) b.y *= r.height / by, b.w *= r.height / by;
  const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
  const Vector2 uvSize = uv.max - uv.min;
  const float us[4] = {uv.min.x, uv.min.x + uvSize.x * border.x / s.width,
                       uv.max.x - uvSize.x * border.z / s.width, uv.max.x};
  const float vs[4] = {uv.min.y, uv.min.y + uvSize.y * border.y / s.height,
                       uv.max.y - uvSize.y * border.w / s.height, uv.max.y};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      // Drops columns and rows without extent, such as a side with no border or the middle when
      // shrunken borders meet.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
    }
}

void Image::FilledMesh(UIMesh& mesh, Rect r, Color32 c) const {
  if (_fillAmount <= 0) return;
  const UvBox uv = SpriteUv(_sprite.get());
  // Positions and uvs from fractions of the rectangle.
  auto at = [&](Vector2 f) { return Vector2(r.x + f.x * r.width, r.y + f.y * r.height); };
  // Uses the same fractions as the positions, so a partial fill reveals part of the sprite instead
  // of squashing the whole of it.
  auto uvAt = [&](Vector2 f) { return uv.min + (uv.max - uv.min) * f; };
  if (fillMethod == EFillMethod::Horizontal || fillMethod == EFillMethod::Vertical) {
    const int axis = fillMethod == EFillMethod::Horizontal ? 0 : 1;
    Vector2 lo(0, 0), hi(1, 1);
    // Origin 1 fills from the far end: an amount of 0.25 horizontally gives lo.x = 0.75, the last
    // quarter. Other values fill from the near end.
    if (fillOrigin == 1)
      lo[axis] = 1 - _fillAmount;
    else
      hi[axis] = _fillAmount;
    mesh.AddQuad(at(lo), at(hi), uvAt(lo), uvAt(hi), c);
    return;
  }
  // Radial: a sector swept around a centre (a corner, an edge's middle or the middle), clipped to the
  // rectangle. The region spans [lo, lo + range]; clockwise sweeps start at its far end.
  Vector2 centre(0.5f, 0.5f);
  float lo = 0, range = 360;
  // Keeps the index inside the four-entry tables below.
  const int o = std::clamp(fillOrigin, 0, 3);
  if (fillMethod == EFillMethod::Radial90) {
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float los[4] = {0, -90, 180, 90};
    centre = corners[o];
    lo = los[o];
    range = 90;
  } else if (fillMethod == EFillMethod::Radial180) {
    const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float los[4] = {0, -90, 180, 90};
    centre = edges[o];
    lo = los[o];
    range = 180;
  } else {
    // The full circle keeps the middle as its centre, and the origin picks just the starting
    // direction: origin 0 starts at -90 degrees, towards y = 0.
    const float starts[4] = {-90, 0, 90, 180};
    lo = starts[o];
  }
  // Clockwise lowers the angle. A full-circle fill from origin 0 with amount 0.5 runs clockwise
  // from 270 down to 90.
  const float sweep = range * _fillAmount;
  const float from = fillClockwise ? lo + range : lo;
  const float to = fillClockwise ? from - sweep : from + sweep;
  // Sample the boundary at both ends and at every corner direction in between.
  std::vector<float> angles{from};
  const float step = fillClockwise ? -1.0f : 1.0f;
  // atan2 returns -180 to 180, while a sweep can reach 540, so each corner is tried at several
  // whole turns. In the sweep from 270 to 90, the corners at 135 and at -135 + 360 = 225 are
  // found. Without them the outline would cut straight across the rectangle's corners.
  for (int k = -8; k <= 8; ++k) {
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
      const Vector2 d = corner - centre;
      // In Radial90 the centre is itself a corner and has no direction from itself.
      if (glm::length(d) < 1e-6f) continue;
      const float a = std::atan2(d.y, d.x) * 180 / PI + 360.0f * static_cast<float>(k);
      // Strict comparisons leave out a corner that coincides with an end, as both ends are in the
      // list anyway.
      if ((a - from) * step > 0 && (to - a) * step > 0) angles.push_back(a);
    }
  }
  angles.push_back(to);
  // Corners were found turn by turn, not in sweep order. The ends stay fixed and the rest is
  // sorted along the sweep, giving 270, 225, 135, 90 in the example.
  std::sort(angles.begin() + 1, angles.end() - 1, [step](float x, float y) { return (x - y) * step < 0; });
  // A triangle fan around the centre: every boundary point after the first closes a triangle with
  // the one before, so four angles give three triangles.
  const int ci = mesh.AddVertex(at(centre), uvAt(centre), c);
  int prev = -1;
  for (float a : angles) {
    const Vector2 f = RayToSquareEdge(centre, a * PI / 180);
    const int vi = mesh.AddVertex(at(f), uvAt(f), c);
    if (prev >= 0) mesh.AddTriangle(ci, prev, vi);
    prev = vi;
  }
}

}  // namespace tulvi::engine
