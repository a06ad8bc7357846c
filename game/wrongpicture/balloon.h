#pragma once
// Balloon: one balloon of the celebration after a category's last stage (the jigsaw's ending uses them
// too). It pulses while it rises (or sinks) and is removed at the end of its way; a tap pops it with a
// sound, bursts in its colour and confetti.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "game/wrongpicture/balloon_data.h"

namespace tulvi::engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::input {
class UserInput;
}

namespace tulvi::game::wrongpicture {

class Balloon : public engine::Component {
 public:
  enum class EMoveType : int32_t { Up = 0, Down = 1 };

  static constexpr float PULSE_SCALE = 0.9f;
  static constexpr float PULSE_PERIOD = 1.0f;
  static constexpr float BURST_ONE_START = 0.4f;
  static constexpr float BURST_TWO_START = 0.6f;
  static constexpr float BURST_DURATION = 0.2f;
  static constexpr float BURST_TWO_DELAY = 0.1f;
  static constexpr float BURST_TWO_FADE = 0.1f;
  static constexpr float BURST_ONE_END = 0.8f;

  EMoveType eMoveType = EMoveType::Up;
  float movingDuration = 4;
  float movingHeight = 12;
  engine::Ref<engine::SpriteRenderer> burstOne;
  engine::Ref<engine::SpriteRenderer> burstTwo;
  engine::Ref<engine::ParticleSystem> particleExplosion;
  engine::Ref<engine::SpriteRenderer> sprBalloon;
  engine::Ref<input::UserInput> userInput;

  // Takes the look: sprite, uniform scale, the bursts' and confetti's colour, a touch area fitted to it.
  void SetData(BalloonDataPtr data);
  const BalloonDataPtr& Data() const { return _data; }
  // Starts the pulse and the way up or down; without a look only an error is logged.
  void StartBalloon();
  // Stops every motion of the balloon.
  void StopBalloon();
  // The tap: pop.
  void OnClickBalloon();

  bool IsPopped() const { return _popped; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void KillMotions();

  BalloonDataPtr _data;
  bool _popped = false;
  engine::Sequence _pop;
  uint64_t _pressListener = 0;
};

}  // namespace tulvi::game::wrongpicture
