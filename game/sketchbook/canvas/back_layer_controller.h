#pragma once
// BackLayerController: shows the canvas's paint on a 996 x 544 plane (a mesh renderer whose main texture
// is the back layer's render texture), or in a frame with preview swatches (a stamp following the finger)
// the preview layer's picture of paint and previews. Main thread.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace tulvi::engine {
class MeshRenderer;
class Texture;
}  // namespace tulvi::engine

namespace tulvi::game::sketchbook {

class CanvasSurface;

class BackLayerController : public engine::Component {
 public:
  // Shows canvas's layers from now on (its page must be set).
  void Init(CanvasSurface* canvas);
  // Follows the canvas's size and texture after a page change.
  void SetNewSize();
  // Shows the paint alone now (the capture for saving must not see a preview).
  void ShowPaint();

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<CanvasSurface> _canvas;
  void Show(const std::shared_ptr<engine::Texture>& texture);

  engine::Ref<engine::MeshRenderer> _plane;
};

}  // namespace tulvi::game::sketchbook
