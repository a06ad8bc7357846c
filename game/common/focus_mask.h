#pragma once
// FocusMask: draws the focus effect as geometry: its rectangle in its colour with a round hole, placed and
// sized by the focus material ("_MaskPosition" as fractions of the rectangle, "_Scale" as the radius in
// fractions of its height).
#include <memory>

#include "engine/ui/graphic.h"

namespace tulvi::engine {
class Material;
}

namespace tulvi::game::common {

class FocusMask : public engine::Graphic {
 public:
  static constexpr int HOLE_SEGMENTS = 64;

  std::shared_ptr<engine::Material> material;

  void PopulateMesh(engine::UIMesh& mesh) override;
  // Touches inside the hole go through to what lies beneath.
  bool IsRaycastLocationValid(const engine::Vector3& world) const override;

 private:
  struct Hole {
    engine::Vector2 centre{0, 0};
    float radius = 0;
  };
  Hole CurrentHole(const engine::Rect& r) const;
};

}  // namespace tulvi::game::common
