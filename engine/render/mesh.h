#pragma once
// Triangle geometry for the CPU rasterizer: positions, vertex colours, four texture-coordinate sets and
// triangle indices. Setters copy into the arrays already held, so refilling a mesh of the same size
// allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tulvi::engine {

class Mesh {
 public:
  static constexpr int UV_CHANNELS = 4;

  std::string name;

  // Removes every vertex, colour, texture coordinate and index.
  void Clear();

  void SetVertices(std::span<const Vector3> positions);
  void SetColors(std::span<const Color> colors);
  // Channel 0..3; a two-component set is stored with z = 0, w = 0. Other channels are ignored (logged).
  void SetUVs(int channel, std::span<const Vector2> uvs);
  void SetUVs(int channel, std::span<const Vector4> uvs);
  // Three indices per triangle; indices must refer to existing vertices when drawn.
  void SetTriangles(std::span<const uint32_t> indices);
  void SetTriangles(std::span<const int> indices);

  const std::vector<Vector3>& vertices() const { return _vertices; }
  // Empty when no colours were set: vertices are then white.
  const std::vector<Color>& colors() const { return _colors; }
  // Empty when the channel was never set: its coordinates are then zero.
  const std::vector<Vector4>& uv(int channel) const { return _uvs[static_cast<size_t>(channel & 3)]; }
  const std::vector<uint32_t>& triangles() const { return _triangles; }
  int vertexCount() const { return static_cast<int>(_vertices.size()); }

  // Direct access for code that writes the arrays in place (call Touch() afterwards).
  std::vector<Vector3>& MutableVertices() { return _vertices; }
  std::vector<Color>& MutableColors() { return _colors; }
  std::vector<Vector4>& MutableUVs(int channel) { return _uvs[static_cast<size_t>(channel & 3)]; }
  void Touch() { ++_version; }

  // Marks the mesh as refilled often (kept for callers that say so; the CPU path needs no hint).
  void MarkDynamic() { _dynamic = true; }
  bool isDynamic() const { return _dynamic; }

  // Moves on every change; caches keyed by a mesh compare it.
  uint64_t version() const { return _version; }

 private:
  std::vector<Vector3> _vertices;
  std::vector<Color> _colors;
  std::array<std::vector<Vector4>, UV_CHANNELS> _uvs;
  std::vector<uint32_t> _triangles;
  uint64_t _version = 1;
  bool _dynamic = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace tulvi::engine
