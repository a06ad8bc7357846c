/*
 * Lends swatch meshes and takes them back once their frame is over. GetMesh takes a free mesh, or
 * makes one when none is left, writes the point's size, colour and UVs into it and files it under
 * the current frame number. A later frame's Update, or its first GetMesh, moves the filed meshes
 * back to the free list, so a caller must not keep one for longer than its frame.
 */
#include "game/sketchbook/brush/render/mesh_pool.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/sketchbook/brush/brush_context.h"
#include "game/sketchbook/brush/render/mesh_util.h"

namespace tulvi::game::sketchbook {

void MeshPool::AwakeInstance() {
  for (int i = 0; i < InitPoolSize; ++i) meshPool.push_back(MeshUtil::CreatePlaneMesh(1, 1));
  _created += InitPoolSize;
}

void MeshPool::Update() {
  ReleaseOldFrames();
}

void MeshPool::ReleaseOldFrames() {
  const int64_t now = engine::Time::FrameCount();
  for (FrameMeshes& entry : fetchedMeshesByFrameId) {
    // Spare entries are skipped, and so is the frame still being drawn: with a lifetime of 1,
    // meshes of frame 7 stay lent while now is 7 (0 < 1) and return at 8.
    if (entry.frame < 0 || now - entry.frame < MeshFrameLifeTime) continue;
    for (auto& mesh : entry.meshes) meshPool.push_back(std::move(mesh));
    entry.meshes.clear();
    entry.frame = -1;
  }
}

std::vector<MeshPool::FrameMeshes>::iterator MeshPool::CurrentFrameEntry() {
  const int64_t now = engine::Time::FrameCount();
  auto it = std::find_if(fetchedMeshesByFrameId.begin(), fetchedMeshesByFrameId.end(),
                         [now](const FrameMeshes& e) { return e.frame == now; });
  if (it != fetchedMeshesByFrameId.end()) return it;
  // A new frame: the older frames' meshes are free now, also when no Update ran in between.
  ReleaseOldFrames();
  it = std::find_if(fetchedMeshesByFrameId.begin(), fetchedMeshesByFrameId.end(),
                    [](const FrameMeshes& e) { return e.frame < 0; });
  if (it == fetchedMeshesByFrameId.end()) {
    fetchedMeshesByFrameId.emplace_back();
    // emplace_back may move the entries and invalidate iterators, so this one is taken afresh.
    it = std::prev(fetchedMeshesByFrameId.end());
    it->meshes.reserve(150);
  }
  it->frame = now;
  return it;
}

engine::MeshPtr MeshPool::GetMesh(const BrushContext& context, const Point& point,
                                  const engine::Vector2& firstPointUv) {
  const Brush* brush = context.GetBrush();
  const engine::Vector2 minSize = brush ? brush->minSize : engine::Vector2(0.0f);
  const float w = std::max(minSize.x, point.Size.x * point.Scale);
  const float h = std::max(minSize.y, point.Size.y * point.Scale);
  engine::MeshPtr mesh;
  if (!meshPool.empty()) {
    mesh = std::move(meshPool.back());
    meshPool.pop_back();
    MeshUtil::ChangeMeshSize(*mesh, w, h);
  } else {
    mesh = MeshUtil::CreatePlaneMesh(w, h);
    ++_created;
  }
  const PointColor& c = point.PointColor;
  MeshUtil::ChangeMeshColor(*mesh, {c.r, c.g, c.b, c.alpha});
  const CanvasSurface* canvas = context.Canvas();
  const engine::Vector3 at = canvas ? canvas->Position() : engine::Vector3(0.0f);
  MeshUtil::UpdateMeshUV2(*mesh, w, h, point.FinalPosition(), glm::radians(point.Rotation), CanvasSurface::WIDTH,
                          CanvasSurface::HEIGHT, {at.x, at.y});
  MeshUtil::UpdateMeshUV3(*mesh, firstPointUv);
  // The entry shares ownership of the mesh with the caller, which is how the mesh finds its way
  // back without the caller returning it.
  CurrentFrameEntry()->meshes.push_back(mesh);
  return mesh;
}

}  // namespace tulvi::game::sketchbook
