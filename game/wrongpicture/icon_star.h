#pragma once
// IconStar: one star of the single-play star row. It shows the empty sprite until its difference is
// found, then the filled sprite at its natural size with a shine that comes back every 1 to 1.8 s. The
// shine stops while the star is disabled.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class Image;
}

namespace tulvi::game::wrongpicture {

class IconStar : public engine::Component {
 public:
  static constexpr float SHINE_DELAY_MIN = 1.0f;
  static constexpr float SHINE_DELAY_MAX = 1.8f;
  static constexpr float SHINE_DURATION = 0.5f;

  engine::SpritePtr sprEmpty;
  engine::SpritePtr sprFull;
  engine::Ref<engine::Image> image;
  // The glint drawn over a filled star; hidden between shines.
  engine::Ref<engine::Image> shine;

  void SetComplete();
  bool IsComplete() const { return _complete; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task CShine();
  void StopShine();

  bool _complete = false;
  engine::CoroutineHandle _cShine;
  engine::Sequence _shineSequence;
};

}  // namespace tulvi::game::wrongpicture
