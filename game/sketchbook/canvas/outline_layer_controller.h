#pragma once
// OutlineLayerController: the page's outline drawing on a 996 x 544 plane (a mesh renderer) in front of
// the paint, so the lines stay visible and are never painted over. Main thread.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"

namespace tulvi::engine {
class MeshRenderer;
}

namespace tulvi::game::sketchbook {

class OutlineLayerController : public engine::Component {
 public:
  // Shows outline (null hides the layer).
  void Init(engine::TexturePtr outline);

 private:
  engine::Ref<engine::MeshRenderer> _plane;
};

}  // namespace tulvi::game::sketchbook
