/*
 * Answers containment, nearest-point, ray and overlap queries for circles and polygons in world
 * units. The factories return an empty shape for unusable input and store polygons
 * counter-clockwise; the queries rely on this when they read the first point or derive an edge's
 * outward normal. Contains settles inside or outside for ClosestPoint, Distance and Raycast, and
 * ClosestOnOutline then supplies the nearest boundary point.
 */
#include "engine/physics2d/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tulvi::engine {
namespace {

float Cross(Vector2 a, Vector2 b) {
  return a.x * b.y - a.y * b.x;
}

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A repeated point makes an edge of no length, which would divide by zero below.
  if (len2 <= 0) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Whether segments ab and cd share a point (touching and collinear overlaps included).
bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
    return glm::distance(ClosestOnSegment(r, p, q), r) <= Shape2D::EDGE_EPSILON;
  };
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  // Strictly opposite signs on both segments mean a proper crossing. A zero cross product, from
  // touching or collinear ends, falls through to the distance tests, which accept ends within
  // EDGE_EPSILON.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
}

float SignedArea(const std::vector<Vector2>& p) {
  float area = 0;
  // Shoelace sum, positive for counter-clockwise: (0,0), (1,0), (0,1) adds 0 + 1 + 0, so the area
  // is 0.5.
  for (size_t i = 0, n = p.size(); i < n; ++i) area += Cross(p[i], p[(i + 1) % n]);
  return area * 0.5f;
}

}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
  Shape2D s;
  // Written as a negated comparison so that NaN is refused too. A radius of 0 is accepted and
  // gives a one-point circle.
  if (!(radius >= 0) || !std::isfinite(radius)) return s;
  s._kind = EKind::Circle;
  s._center = center;
  s._radius = radius;
  return s;
}

Shape2D Shape2D::Polygon(std::vector<Vector2> points) {
  Shape2D s;
  if (points.size() < 3) return s;
  float area = SignedArea(points);
  // A single NaN or infinite coordinate makes the sum non-finite, so this one check covers the
  // whole outline.
  if (!std::isfinite(area) || std::abs(area) <= 1e-12f) return s;
  if (area < 0) std::reverse(points.begin(), points.end());
  s._kind = EKind::Polygon;
  s._points = std::move(points);
  return s;
}

Shape2D Shape2D::Box(Vector2 center, Vector2 size, float angleDegrees) {
  float a = glm::radians(angleDegrees);
  Vector2 ux(std::cos(a), std::sin(a)), uy(-std::sin(a), std::cos(a));
  Vector2 hx = ux * (size.x * 0.5f), hy = uy * (size.y * 0.5f);
  // A zero width or height has no area and gives an empty shape. One negative size flips the
  // winding, which Polygon turns back.
  return Polygon({center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy});
}

bool Shape2D::PolygonContains(Vector2 p) const {
  // Crossing number with half-open edges; points near the outline were accepted before.
  bool inside = false;
  for (size_t i = 0, n = _points.size(), j = n - 1; i < n; j = i++) {
    Vector2 a = _points[i], b = _points[j];
    // True when p.y lies from the edge's lower end up to, but not including, its upper end. A
    // corner shared by a rising pair of edges is thus counted once, and horizontal edges are
    // skipped, so the division below never sees b.y - a.y = 0.
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

Vector2 Shape2D::ClosestOnOutline(Vector2 p) const {
  if (_kind == EKind::Circle) {
    Vector2 d = p - _center;
    float len = glm::length(d);
    // From the exact centre every direction is equally near, so the rightmost point is picked
    // instead of dividing by zero.
    if (len <= 0) return _center + Vector2(_radius, 0);
    return _center + d * (_radius / len);
  }
  Vector2 best = _points[0];
  float bestDist = std::numeric_limits<float>::max();
  for (size_t i = 0, n = _points.size(); i < n; ++i) {
    Vector2 c = ClosestOnSegment(p, _points[i], _points[(i + 1) % n]);
    float d = glm::dot(c - p, c - p);
    if (d < bestDist) {
      bestDist = d;
      best = c;
    }
  }
  return best;
}

bool Shape2D::Contains(Vector2 p) const {
  switch (_kind) {
    case EKind::None:
      return false;
    case EKind::Circle:
      return glm::distance(p, _center) <= _radius + EDGE_EPSILON;
    case EKind::Polygon:
      return PolygonContains(p) || glm::distance(ClosestOnOutline(p), p) <= EDGE_EPSILON;
  }
  return false;
}

Vector2 Shape2D::ClosestPoint(Vector2 p) const {
  if (_kind == EKind::None || Contains(p)) return p;
  return ClosestOnOutline(p);
}

float Shape2D::Distance(Vector2 p) const {
  if (_kind == EKind::None) return std::numeric_limits<float>::infinity();
  if (Contains(p)) return 0;
  return glm::distance(ClosestOnOutline(p), p);
}

std::optional<Shape2D::RayHit> Shape2D::Raycast(Vector2 origin, Vector2 dir, float maxDistance) const {
  // Infinity passes as an unbounded distance; NaN and negative distances miss.
  if (_kind == EKind::None || !(maxDistance >= 0)) return std::nullopt;
  if (Contains(origin)) return RayHit{0, origin, -dir};
  if (_kind == EKind::Circle) {
    // Solves |m + dir * t| = radius, that is t² + 2bt + c = 0 for a unit dir, and takes the
    // smaller root as the entry. From (-3, 0) along (1, 0) to a unit circle at the origin: b = -3,
    // c = 8, disc = 1, t = 2.
    Vector2 m = origin - _center;
    float b = glm::dot(m, dir);
    float c = glm::dot(m, m) - _radius * _radius;
    float disc = b * b - c;
    // The origin is already known to be outside, so a ray heading away from the centre (b > 0)
    // cannot hit.
    if (b > 0 || disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    Vector2 point = origin + dir * t;
    Vector2 n = point - _center;
    return RayHit{t, point, _radius > 0 ? n / _radius : -dir};
  }
  std::optional<RayHit> best;
  for (size_t i = 0, n = _points.size(); i < n; ++i) {
    Vector2 a = _points[i], e = _points[(i + 1) % n] - a;
    float denom = Cross(dir, e);
    if (std::abs(denom) <= 1e-12f) continue;  // parallel: the neighbouring edges are met instead
    Vector2 ao = a - origin;
    // Solves origin + dir * t = a + e * u, with t along the ray and u from 0 to 1 along the edge.
    // The slack on u keeps a ray through a corner from slipping between its two edges.
    float t = Cross(ao, e) / denom;
    float u = Cross(ao, dir) / denom;
    if (t < 0 || t > maxDistance || u < -1e-6f || u > 1 + 1e-6f) continue;
    if (best && t >= best->distance) continue;
    Vector2 normal = glm::normalize(Vector2(e.y, -e.x));  // outward for a counter-clockwise outline
    best = RayHit{t, origin + dir * t, normal};
  }
  return best;
}

bool Shape2D::Overlaps(const Shape2D& o) const {
  if (IsEmpty() || o.IsEmpty()) return false;
  if (_kind == EKind::Circle && o._kind == EKind::Circle)
    return glm::distance(_center, o._center) <= _radius + o._radius + EDGE_EPSILON;
  // The distance is 0 when the centre is inside the polygon, so a circle wholly within it overlaps
  // too.
  if (_kind == EKind::Circle) return o.Distance(_center) <= _radius + EDGE_EPSILON;
  if (o._kind == EKind::Circle) return Distance(o._center) <= o._radius + EDGE_EPSILON;
  if (!GetBounds().Intersects(o.GetBounds())) return false;
  for (size_t i = 0, n = _points.size(); i < n; ++i)
    for (size_t j = 0, m = o._points.size(); j < m; ++j)
      if (SegmentsTouch(_points[i], _points[(i + 1) % n], o._points[j], o._points[(j + 1) % m])) return true;
  // No crossing outlines: one lies wholly inside the other, or they are apart.
  return Contains(o._points[0]) || o.Contains(_points[0]);
}

Bounds Shape2D::GetBounds(float z) const {
  switch (_kind) {
    case EKind::None:
      return {};
    case EKind::Circle:
      return {Vector3(_center, z), Vector3(_radius, _radius, 0)};
    case EKind::Polygon: {
      Vector2 lo = _points[0], hi = _points[0];
      for (Vector2 p : _points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      return Bounds::FromMinMax(Vector3(lo, z), Vector3(hi, z));
    }
  }
  return {};
}

}  // namespace tulvi::engine
