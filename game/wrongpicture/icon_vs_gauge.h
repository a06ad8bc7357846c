#pragma once
// IconVsGauge: one side's score in versus play, the side's portrait and five slots that fill as its
// finds land.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace tulvi::engine {
class Image;
}

namespace tulvi::game::wrongpicture {

class IconVsGauge : public engine::Component {
 public:
  enum class EType : int32_t { User = 0, AI = 1 };
  static constexpr float POP_SCALE = 1.1f;
  static constexpr float POP_DURATION = 0.2f;
  static constexpr float SETTLE_DURATION = 0.15f;

  EType eType = EType::User;
  engine::SpritePtr sprEmpty;
  engine::SpritePtr sprFull;
  std::vector<engine::Ref<engine::Image>> imgGaugeStep;
  engine::Ref<engine::Image> imgCharacter;
  // Portrait per character index.
  std::vector<engine::SpritePtr> sprCharacter;

  // Slot i shows the filled sprite and pops; nothing for a slot that does not exist.
  void SetGauge(int i);
  // World position of slot i; (0, 0, 0) for a slot that does not exist.
  engine::Vector3 GetGaugePosition(int i) const;
  // Every slot shows the empty sprite.
  void Reset();

  bool IsFilled(int i) const;

 protected:
  void Start() override;

 private:
  engine::Image* Slot(int i) const;
};

}  // namespace tulvi::game::wrongpicture
