#pragma once
// MeshPool: swatch meshes that live one frame. A mesh handed out in frame n goes back to the free queue
// in frame n + 1, after the frame has drawn it. One pool per running engine (MonoSingleton).
#include <vector>

#include "engine/render/mesh.h"
#include "game/sketchbook/brush/util/mono_singleton.h"

namespace tulvi::game::sketchbook {

class BrushContext;
class Point;

class MeshPool : public MonoSingleton<MeshPool> {
 public:
  static constexpr int InitPoolSize = 100;
  static constexpr int MeshFrameLifeTime = 1;

  // The swatch of point, valid until the next frame: its size (at least the brush's minSize), colour,
  // canvas UVs and the stroke origin firstPointUv.
  engine::MeshPtr GetMesh(const BrushContext& context, const Point& point, const engine::Vector2& firstPointUv);

  size_t FreeCount() const { return meshPool.size(); }
  // Meshes ever made (for tests and benchmarks).
  size_t CreatedCount() const { return _created; }

 protected:
  void AwakeInstance() override;
  void Update() override;

 private:
  void ReleaseOldFrames();

  // The meshes handed out in one frame; entries and their storage are reused, so a frame allocates nothing.
  struct FrameMeshes {
    int64_t frame = -1;  // -1: a spare entry
    std::vector<engine::MeshPtr> meshes;
  };
  std::vector<FrameMeshes>::iterator CurrentFrameEntry();

  std::vector<engine::MeshPtr> meshPool;  // free meshes
  std::vector<FrameMeshes> fetchedMeshesByFrameId;
  size_t _created = 0;
};

}  // namespace tulvi::game::sketchbook
