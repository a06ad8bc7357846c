#pragma once
// HintEffect: the hint marker. It starts at the hint button, flies on a curved path to its target with a
// trail, and on arrival its image animation plays: at the animation's first event a ring flashes and
// sparks burst, half a second later a glow stays on it; at the second event the image stops. Each hint
// makes two markers, one per picture; the game destroys them when the difference is found.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::wrongpicture {

class HintEffect : public engine::Component {
 public:
  // Scale of the marker image in flight and on its target.
  static constexpr float ImgMaxSize = 0.2f;
  static constexpr const char* SequenceID = "animation_sequence_hintEffect";
  // Event name of the image animation's two key frames.
  static constexpr const char* ANIMATION_CALLBACK = "AnimationCallback";
  // State of the image animation.
  static constexpr const char* MARKER_STATE = "Marker";
  static constexpr const char* SOUND = "eff_find_hint";
  static constexpr float FLIGHT_DURATION = 0.5f;
  static constexpr float RING_FLASH_DURATION = 0.2f;
  static constexpr float GLOW_DELAY = 0.5f;

  // Where the marker flies (world x, y).
  engine::Vector2 Target{1.41f, -0.98f};
  engine::Ref<engine::GameObject> objImg;
  engine::Ref<engine::SpriteRenderer> sprRing;
  engine::Ref<engine::ParticleSystem> particleBurst;
  engine::Ref<engine::ParticleSystem> particleRound;
  engine::Ref<engine::ParticleSystem> particleTail;

  // Plays the flight from where the marker is to Target.
  void ShowEffect();
  // Stops the image animation and every motion of the marker.
  void StopEffect();
  // Back at the start position with everything off.
  void HideEffect();
  // The image animation's key frames: the first flashes the ring, the second stops the image.
  void AnimationCallback();

  int AnimationStep() const { return _animationStep; }
  engine::Vector2 StartPosition() const { return _startPosition; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Animator* ImageAnimator() const;
  void SwitchParticle(const engine::Ref<engine::ParticleSystem>& system, bool on);
  void KillMotions();

  engine::Vector2 _startPosition{0, 0};
  int _animationStep = 0;
  engine::Sequence _flight;
};

}  // namespace tulvi::game::wrongpicture
