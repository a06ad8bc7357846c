#pragma once
// ScratchBrush: a scratch-off card on a UI image. The finger (or the mouse) paints into an alpha mask of
// 0.4 times the image's size, which the image's material reads as "_AlphaTex"; GetStatData tells how much
// of the mask has been touched and its mean value, from a histogram of the mask (counted on the CPU, as a
// compute program would on a GPU). Main thread.
//
//   auto* scratch = image->GetGameObject()->AddComponent<ScratchBrush>();
//   scratch->uiCamera = camera;  scratch->maskImage = image;
//   ... fingers scratch ...
//   if (scratch->GetStatData().fillPercent > 0.8f) Reveal();
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace tulvi::engine {
class Camera;
class Image;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class ScratchBrush : public engine::Component {
 public:
  static constexpr int HISTOGRAM_BINS = 128;
  static constexpr float ALPHA_RT_SCALE = 0.4f;
  static constexpr int INSTANCE_COUNT_PER_BATCH = 200;
  static constexpr const char* ALPHA_TEX = "_AlphaTex";

  struct StatData {
    float fillPercent = 0;  // share of the mask touched, 0..1
    float avgVal = 0;       // mean mask value, 0..255
  };

  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Image> maskImage;
  engine::TexturePtr brushTex;  // the brush's shape; plain white when none
  float brushSize = 50;         // mask-image units
  float paintStep = 5;
  float moveThreshHold = 2;
  float brushAlpha = 1;

  // Clears the mask to transparent.
  void ResetMask();
  StatData GetStatData() const;
  // The mask's size in texels.
  engine::Vector2Int RTSize() const;
  const engine::RenderTexturePtr& Mask() const { return _rt; }

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // The pointer in the image's rectangle (origin at its lower-left corner); false when it is outside.
  bool LocalPosition(engine::Vector2 screen, engine::Vector2& local) const;
  void Paint();

  engine::RenderTexturePtr _rt;
  engine::MaterialPtr _paintMaterial;
  engine::MeshPtr _quads;
  engine::Vector2 _maskSize{0.0f};
  engine::Vector2 _beginPos{0.0f}, _endPos{0.0f}, _lastPoint{0.0f};
  bool _isDirty = false;
  bool _pressed = false;
};

}  // namespace tulvi::game::sketchbook
