/*
 * Replaces a mesh's vertex arrays and triangle list, moving the version with each accepted write
 * so that caches notice. Each array is set by itself and the lengths are not compared here, so
 * keeping colours, coordinates and indices in step with the positions is up to the caller.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"

namespace tulvi::engine {

void Mesh::Clear() {
  _vertices.clear();
  _colors.clear();
  for (auto& set : _uvs) set.clear();
  _triangles.clear();
  ++_version;
}

void Mesh::SetVertices(std::span<const Vector3> positions) {
  _vertices.assign(positions.begin(), positions.end());
  ++_version;
}

void Mesh::SetColors(std::span<const Color> colors) {
  _colors.assign(colors.begin(), colors.end());
  ++_version;
}

void Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
  if (channel < 0 || channel >= UV_CHANNELS) {
    Log::Error("Mesh '{0}': no texture-coordinate channel {1}", name, channel);
    // A refused channel leaves the version alone, as nothing changed.
    return;
  }
  auto& set = _uvs[static_cast<size_t>(channel)];
  set.resize(uvs.size());
  for (size_t i = 0; i < uvs.size(); ++i) set[i] = Vector4(uvs[i], 0.0f, 0.0f);
  ++_version;
}

void Mesh::SetUVs(int channel, std::span<const Vector4> uvs) {
  if (channel < 0 || channel >= UV_CHANNELS) {
    Log::Error("Mesh '{0}': no texture-coordinate channel {1}", name, channel);
    return;
  }
  _uvs[static_cast<size_t>(channel)].assign(uvs.begin(), uvs.end());
  ++_version;
}

void Mesh::SetTriangles(std::span<const uint32_t> indices) {
  // Drops an incomplete last triangle: 8 indices leave 6.
  _triangles.assign(indices.begin(), indices.end() - static_cast<std::ptrdiff_t>(indices.size() % 3));
  ++_version;
}

void Mesh::SetTriangles(std::span<const int> indices) {
  size_t n = indices.size() - indices.size() % 3;
  _triangles.resize(n);
  // Clamped before the cast, which would turn -1 into 4294967295.
  for (size_t i = 0; i < n; ++i) _triangles[i] = static_cast<uint32_t>(std::max(indices[i], 0));
  ++_version;
}

}  // namespace tulvi::engine
