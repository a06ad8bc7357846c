/*
 * Gathers triangles into shared vertex and index arrays, with one batch for each run of additions
 * in the same state. AddQuad goes through AddTriangles, which checks its input and then has
 * BatchFor continue the last batch or open one at the current ends of the arrays.
 */
#include "engine/render/draw_list.h"

#include "engine/core/log.h"

namespace tulvi::engine {

DrawList::Batch& DrawList::BatchFor(const DrawState& state) {
  if (_batches.empty() || !(_batches.back().state == state)) {
    Batch b;
    b.state = state;
    b.firstVertex = static_cast<uint32_t>(_vertices.size());
    b.firstIndex = static_cast<uint32_t>(_indices.size());
    _batches.push_back(std::move(b));
  }
  return _batches.back();
}

void DrawList::AddTriangles(const DrawState& state, std::span<const DrawVertex> vertices,
                            std::span<const int> indices) {
  size_t count = indices.size() - indices.size() % 3;
  if (count == 0 || vertices.empty()) return;
  // Indices are checked before anything is appended, so a dropped call leaves the list as it was.
  for (size_t i = 0; i < count; ++i) {
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
      Log::Warning("DrawList: index {} outside {} vertices; triangles dropped", indices[i], vertices.size());
      return;
    }
  }
  Batch& b = BatchFor(state);
  // Stored indices count from the batch's first vertex: with 4 vertices already in it, a quad's 0,
  // 1, 2 become 4, 5, 6.
  int base = static_cast<int>(b.vertexCount);
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  for (size_t i = 0; i < count; ++i) _indices.push_back(base + indices[i]);
  b.vertexCount += static_cast<uint32_t>(vertices.size());
  b.indexCount += static_cast<uint32_t>(count);
}

void DrawList::AddQuad(const DrawState& state, const DrawVertex (&corners)[4]) {
  static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(state, corners, QUAD);
}

void DrawList::Clear() {
  _batches.clear();
  _vertices.clear();
  _indices.clear();
}

}  // namespace tulvi::engine
