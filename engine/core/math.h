/*
 * Small value types with public fields and no hidden state. Colour arithmetic stays in floats and
 * is not clamped; values are brought into range only when Color32 converts them to bytes. Rect is
 * stored by corner and size, Bounds by centre and half-size, and their edge rules differ: Rect
 * leaves out its far edges, while Bounds includes all of its faces.
 */
#pragma once
// Value types shared by every engine folder: vectors, matrices, quaternions (GLM), colours and rectangles.
#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tulvi::engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Matrix4x4 = glm::mat4;
using Quaternion = glm::quat;

// Linear colour with components in 0..1.
struct Color {
  // The default is opaque black, unlike Clear(), whose alpha is 0.
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;

  // t is not limited to 0..1: t = 2 lands as far beyond y as y is from x. Alpha is blended like
  // the other channels.
  static constexpr Color Lerp(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
  Vector4 ToVector() const { return {r, g, b, a}; }
};

// 8-bit-per-channel colour, the texel format of every texture.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;

  constexpr bool operator==(const Color32&) const = default;

  // NaN gives 0 (clamping passes it through, and converting it is undefined).
  static constexpr uint8_t ToByte(float v) {
    // The cast drops the fraction, so adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128,
    // and 1 becomes 255.5, stored as 255.
    return static_cast<uint8_t>((v > 0.0f ? std::min(v, 1.0f) : 0.0f) * 255.0f + 0.5f);
  }
  static constexpr Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  // With x = 0 and width = 10, 0 is inside and 10 is not, so a point on the edge shared by two
  // adjoining rectangles belongs to just one.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box: centre and half-size (renderer and collider bounds).
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) {
    // lo must not exceed hi on any axis; a negative half-size makes Contains false for every
    // point.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(const Vector3& p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
  bool Intersects(const Bounds& o) const {
    // Boxes meet when, on each axis, the centres are no further apart than the half-sizes
    // together. Centres 0 and 3 with extents 1 and 2 just touch (3 <= 3), which counts.
    return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
  }
  // A default Bounds is a point at the origin, not an empty box: adding (4, 0, 0) gives centre (2,
  // 0, 0) and extents (2, 0, 0). To enclose only given points, start from the first one.
  void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  bool operator==(const Bounds&) const = default;
};

}  // namespace tulvi::engine
