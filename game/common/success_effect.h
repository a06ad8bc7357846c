#pragma once
// SuccessEffect: the mark on a found difference: a ring drawn in around it (the player's or the
// opponent's colour), a star that appears in it, and a second star that flies to the star row or the
// versus gauge. The effect's animation (flag "ShowEffect") calls the fill and flying steps through its
// key-frame events; code may call them too.
#include <array>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"

namespace tulvi::engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace tulvi::engine

namespace tulvi::game::common {

class ArcSpriteRenderer;

class SuccessEffect : public engine::Component {
 public:
  static constexpr const char* ARC_PROPERTY = "_Arc2";
  static constexpr const char* SHOW_EFFECT = "ShowEffect";
  // Key-frame event names of the effect's animation.
  static constexpr const char* FILL_EVENT = "StartFillEffect";
  static constexpr const char* OTHER_EVENT = "ShowOtherEffect";
  static constexpr const char* FLY_EVENT = "FlyingStar";
  static constexpr float FLY_DURATION = 0.4f;
  static constexpr float VERSUS_SHRINK_AT = 0.3f;
  static constexpr float VERSUS_SHRINK_DURATION = 0.1f;
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_DURATION = 0.2f;
  static constexpr float FLYING_STAR_LINGER = 0.2f;

  // Ring pictures: 0 the player's find, 1 the opponent's.
  std::array<engine::SpritePtr, 2> sprSuccessRound;
  engine::Ref<engine::GameObject> objStar;
  engine::Ref<engine::GameObject> objStarFlying;
  // Degrees the cut-away arc shrinks by each frame of the fill.
  int increaseValue = 40;

  // Remembers where the star flies and what runs when it arrives, picks the ring and starts the animation.
  void Show(engine::Vector3 endPosition, engine::Action endCallback, bool isAi);
  // The mirrored mark on the other picture: the ring drawn in, nothing else.
  void ShowSymmetryEffect(bool isAi);
  // Draws the ring in: the cut-away angle goes from 360 to 0 by increaseValue a frame, from the next frame.
  void StartFillEffect();
  void ShowOtherEffect();
  // Flies the second star to the end position (0.4 s, a curved path), then runs the end callback.
  void FlyingStar();

  float Angle() const { return _angler; }
  ArcSpriteRenderer* Ring() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PickRing(bool isAi);
  engine::Task CFill();

  engine::Ref<ArcSpriteRenderer> _ring;
  engine::Ref<engine::Animator> _animator;
  float _angler = 360;
  engine::Vector3 _endPosition{0, 0, 0};
  engine::Action _endCallback;
  engine::CoroutineHandle _cFill;
  engine::Sequence _flight;
};

}  // namespace tulvi::game::common
