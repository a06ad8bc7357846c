#pragma once
// EffectWrong: the miss mark. It appears transparent at half size, fades in while growing, then turns a
// little to one side while it fades out, and removes itself.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class SpriteRenderer;
}

namespace tulvi::game::wrongpicture {

class EffectWrong : public engine::Component {
 public:
  static constexpr float START_SCALE = 0.5f;
  static constexpr float SHOWN_SCALE = 0.8f;
  static constexpr float APPEAR_DURATION = 0.2f;
  static constexpr float TURN_DEGREES = 15.0f;
  static constexpr float TURN_DURATION = 1.0f;
  static constexpr float FADE_OUT_DURATION = 0.5f;

  engine::Ref<engine::SpriteRenderer> spriteRenderer;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Sequence _sequence;
};

}  // namespace tulvi::game::wrongpicture
