/*
 * Assembles the success mark and the animation that plays it. The root carries the ring, the
 * animator and the SuccessEffect component, with the two stars as its children. Setting the
 * SHOW_EFFECT bool moves the animator from "Idle" to "ShowEffect", whose tracks scale the root and
 * fade in the star, and whose events mark when the ring fills and when the second star leaves.
 */
#include "game/scenes/success_effect_template.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/arc_sprite_renderer.h"
#include "game/common/success_effect.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"

namespace tulvi::game::scenes {

using engine::AnimationClip;
using engine::EAnimatedProperty;
using engine::GameObject;

namespace {

constexpr const char* RING_PLAYER_ART = "UI/Game/mark_success_player";
constexpr const char* RING_AI_ART = "UI/Game/mark_success_ai";
constexpr const char* STAR_ART = "UI/Game/star_full";
constexpr const char* FLYING_STAR_ART = "UI/Game/star_flying";
constexpr float FLYING_STAR_START_SCALE = 0.6f;

// The mark pops in, the star in it appears while the ring is drawn in, then the other star leaves.
std::shared_ptr<engine::AnimatorController> Animation() {
  // Has no tracks, so the mark stays as it was built until the bool is set.
  auto idle = std::make_shared<AnimationClip>("Idle");
  idle->loop = false;
  auto show = std::make_shared<AnimationClip>("ShowEffect");
  show->loop = false;
  // The empty path means the animated object itself, so the children scale along with the ring.
  // The scale overshoots to 1.1 at 0.2 s and settles at 1.0 at 0.3 s; the X and Y keys must stay
  // equal or the mark is distorted.
  show->AddTrack("", EAnimatedProperty::LocalScaleX, {{{0, 0.6f}, {0.2f, 1.1f}, {0.3f, 1.0f}}});
  show->AddTrack("", EAnimatedProperty::LocalScaleY, {{{0, 0.6f}, {0.2f, 1.1f}, {0.3f, 1.0f}}});
  // The path is the child's name, so it must match the "Star" object made in BuildSuccessEffect.
  show->AddTrack("Star", EAnimatedProperty::ColorAlpha, {{{0.1f, 0}, {0.3f, 1}}});
  show->AddEvent(0, common::SuccessEffect::FILL_EVENT);
  // Comes 0.05 s after the pop and the fade have both ended.
  show->AddEvent(0.35f, common::SuccessEffect::FLY_EVENT);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("Idle", idle).AddState("ShowEffect", show).AddBool(common::SuccessEffect::SHOW_EFFECT);
  // No transition leads back to "Idle", so clearing the bool does not rewind the mark.
  controller->AddTransition("Idle", "ShowEffect").When(common::SuccessEffect::SHOW_EFFECT);
  return controller;
}

}  // namespace

GameObject* BuildSuccessEffect(engine::Transform* parent) {
  GameObject* root = GameObject::Create("SuccessEffect", parent);
  // The group sorts the mark as one unit among other marks; the orders 1 and 2 of the stars count
  // only inside it.
  root->AddComponent<engine::SortingGroup>()->SetSortingLayerName("Effect");
  auto* ring = root->AddComponent<common::ArcSpriteRenderer>();
  ring->SetSortingLayerName("Effect");
  ring->SetSprite(TemplateArtOrNull(RING_PLAYER_ART));

  GameObject* star = kit::WorldSprite("Star", root->GetTransform(), TemplateArtOrNull(STAR_ART), "Effect", 1)
                         ->GetGameObject();
  GameObject* flying =
      kit::WorldSprite("StarFlying", root->GetTransform(), TemplateArtOrNull(FLYING_STAR_ART), "Effect", 2)
          ->GetGameObject();
  // A local scale, multiplied by the root's: at the first key of the animation the star appears at
  // 0.6 x 0.6 = 0.36.
  flying->GetTransform()->SetLocalScale({FLYING_STAR_START_SCALE, FLYING_STAR_START_SCALE, 1});

  root->AddComponent<engine::Animator>()->SetController(Animation());
  auto* effect = root->AddComponent<common::SuccessEffect>();
  // The player's ring comes first and the AI's second. The ring renderer starts with the player's.
  effect->sprSuccessRound = {TemplateArtOrNull(RING_PLAYER_ART), TemplateArtOrNull(RING_AI_ART)};
  effect->objStar = star;
  effect->objStarFlying = flying;
  return root;
}

}  // namespace tulvi::game::scenes
