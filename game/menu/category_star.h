#pragma once
// CategoryStar: one star of a jigsaw picture icon, empty or full; filling it with ShowAnimation pulses it
// and starts its sparkles.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class Image;
class ParticleSystem;
}  // namespace tulvi::engine

namespace tulvi::game::menu {

class CategoryStar : public engine::Component {
 public:
  static constexpr float PULSE_SCALE = 1.3f;
  static constexpr float PULSE_DURATION = 0.2f;

  engine::SpritePtr sprEmpty;
  engine::SpritePtr sprFull;
  engine::Ref<engine::ParticleSystem> particleEffect;

  void SetStarImage(bool isFull);
  bool IsFull() const { return _isFull; }
  // Fills the star, pulses it to 1.3 and back (0.2 s each), then starts its sparkles.
  void ShowAnimation();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _imgStar;
  bool _isFull = false;
  engine::Sequence _pulse;
};

}  // namespace tulvi::game::menu
