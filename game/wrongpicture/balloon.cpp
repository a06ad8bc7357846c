/*
 * Drives a balloon from its look to its removal. SetData must come before StartBalloon, which
 * takes its pulse from the scale set there. The balloon then either reaches the end of its way and
 * is destroyed, or a press reaches OnClickBalloon, which replaces the motions with the burst
 * sequence and destroys the object when that completes. KillMotions is the shared stop for the
 * pop, StopBalloon and OnDestroy.
 */
#include "game/wrongpicture/balloon.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_renderer_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/common/audio_manager.h"
#include "game/common/util.h"
#include "game/input/user_input.h"

namespace tulvi::game::wrongpicture {

using engine::TweenManager;

void Balloon::Awake() {
  // References the scene left empty are filled from the balloon's own object.
  if (!sprBalloon) sprBalloon = GetComponent<engine::SpriteRenderer>();
  if (!userInput) userInput = GetComponent<input::UserInput>();
  for (auto* burst : {burstOne.Get(), burstTwo.Get()}) {
    if (burst) burst->SetAlpha(0);
  }
  // The bursts wait invisible at their small scales, from which the pop later grows them.
  if (engine::SpriteRenderer* one = burstOne.Get())
    one->GetTransform()->SetLocalScale({BURST_ONE_START, BURST_ONE_START, 1});
  if (engine::SpriteRenderer* two = burstTwo.Get())
    two->GetTransform()->SetLocalScale({BURST_TWO_START, BURST_TWO_START, 1});
}

void Balloon::OnEnable() {
  if (input::UserInput* input = userInput.Get()) {
    _pressListener = input->onPress.AddListener(this, [this](input::UserInput*) { OnClickBalloon(); });
  }
}

void Balloon::OnDisable() {
  // The input leaves the manager by itself while disabled; the listeners go with the balloon's turn.
  if (input::UserInput* input = userInput.Get()) input->RemoveAllListeners();
  _pressListener = 0;
}

void Balloon::OnDestroy() {
  KillMotions();
}

// Stops the burst sequence, then the tweens that carry this component as target (the pulse and the
// way), then those on the transform itself.
void Balloon::KillMotions() {
  _pop.Kill();
  TweenManager::Default().KillTarget(this);
  engine::DOKill(*GetTransform());
}

void Balloon::SetData(BalloonDataPtr data) {
  _data = std::move(data);
  // A null look only clears the data; the picture, scale and touch area stay as they were.
  if (!_data) return;
  if (engine::SpriteRenderer* renderer = sprBalloon.Get()) renderer->SetSprite(_data->sprImage);
  GetTransform()->SetLocalScale({_data->scale, _data->scale, 1});
  for (auto* burst : {burstOne.Get(), burstTwo.Get()}) {
    if (!burst) continue;
    engine::Color c = _data->color;
    // The alpha is kept, so a burst hidden in Awake takes the new colour without showing.
    c.a = burst->color().a;
    burst->SetColor(c);
  }
  if (engine::ParticleSystem* ps = particleExplosion.Get())
    ps->main.startColor = engine::ColorRange(_data->color);
  // The touch area follows the new picture.
  if (auto* old = GetComponent<engine::BoxCollider2D>()) Destroy(old);
  // Added after the sprite is set, as its size comes from it, and handed to the input so that it
  // does not go on using the old box.
  auto* box = GetGameObject()->AddComponent<engine::BoxCollider2D>();
  box->FitToSprite();
  if (input::UserInput* input = userInput.Get()) input->SetTouchCollider(box);
}

void Balloon::StartBalloon() {
  if (!_data) {
    engine::Log::Error("ERROR : Data is NULL, Have to Set Data before Call this Function");
    return;
  }
  engine::Transform& t = *GetTransform();
  const engine::Vector3 scale = t.LocalScale();
  // Half a period each way: a scale of 0.5 shrinks to 0.45 in 0.5 s and returns in the next 0.5 s.
  // The loop is endless, so only a kill ends it.
  engine::DOScale(t, {scale.x * PULSE_SCALE, scale.y * PULSE_SCALE, scale.z}, PULSE_PERIOD * 0.5f)
      .SetLoops(-1, engine::ELoopType::Yoyo)
      .SetTarget(this);
  const float distance = eMoveType == EMoveType::Up ? movingHeight : -movingHeight;
  // Relative to where the balloon stands now. From y = -6 the default height of 12 leads up to 6,
  // or down to -18, at a steady 3 units a second over 4 s.
  engine::DOMoveY(t, t.Position().y + distance, movingDuration)
      .SetEase(engine::EEase::Linear)
      .SetTarget(this)
      .OnComplete([self = engine::Ref<engine::GameObject>(GetGameObject())] {
        if (engine::GameObject* go = self.Get()) Destroy(go);
      });
}

void Balloon::StopBalloon() {
  KillMotions();
}

void Balloon::OnClickBalloon() {
  // A popped balloon stays popped, so further presses cannot play the sound or start the burst
  // again.
  if (_popped) return;
  _popped = true;
  common::AudioManager::Instance()->PlayEffect(
      fmt::format("eff_find_balloon_0{0}", engine::Random::Range(1, 4)));
  if (input::UserInput* input = userInput.Get()) input->SetInteractable(false);
  if (engine::ParticleSystem* ps = particleExplosion.Get()) {
    ps->GetGameObject()->SetActive(true);
    ps->Play();
  }
  // Must come before the new sequence is made: that one has this as its target too and would be
  // killed with the rest. It also keeps the end of the way from removing the balloon in the middle
  // of its burst.
  KillMotions();
  // Only the picture is hidden; the object has to last until the sequence completes.
  if (engine::SpriteRenderer* renderer = sprBalloon.Get()) renderer->SetEnabled(false);
  _pop = TweenManager::Default().NewSequence().SetTarget(this);
  if (engine::SpriteRenderer* one = burstOne.Get()) {
    engine::Transform& t = *one->GetTransform();
    // Grows from 0.4 to full size while fading in until 0.2 s, then shrinks to 0.8 while fading
    // out until 0.4 s.
    _pop.Insert(0, engine::DOScale(t, 1.0f, BURST_DURATION))
        .Insert(0, engine::DOFade(*one, 1, BURST_DURATION))
        .Insert(BURST_DURATION, engine::DOScale(t, BURST_ONE_END, BURST_DURATION))
        .Insert(BURST_DURATION, engine::DOFade(*one, 0, BURST_DURATION));
  }
  if (engine::SpriteRenderer* two = burstTwo.Get()) {
    engine::Transform& t = *two->GetTransform();
    // Starts 0.1 s later, is full at 0.3 s and gone at 0.4 s, so both bursts end together.
    _pop.Insert(BURST_TWO_DELAY, engine::DOScale(t, 1.0f, BURST_DURATION))
        .Insert(BURST_TWO_DELAY, engine::DOFade(*two, 1, BURST_DURATION))
        .Insert(BURST_TWO_DELAY + BURST_DURATION, engine::DOFade(*two, 0, BURST_TWO_FADE));
  }
  _pop.OnComplete([self = engine::Ref<engine::GameObject>(GetGameObject())] {
    if (engine::GameObject* go = self.Get()) Destroy(go);
  });
}

}  // namespace tulvi::game::wrongpicture
