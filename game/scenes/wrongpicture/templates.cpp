/*
 * Builds the objects that the spot-the-difference game makes while it runs: the hint marker, the
 * mark for a miss, the header's star and the balloon, plus the controller that launches balloons.
 * Each builder assembles sprites, particles and animation under one root, then hands the pieces to
 * the game component on that root, which drives them from there. RegisterWrongPicTemplates ties
 * the four object builders to their template keys and has to run before something instantiates
 * those keys. The balloon controller takes a sorting order as well, so it is built by a direct
 * call and refers to the balloon by key.
 */
#include "game/scenes/wrongpicture/templates.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/input/user_input.h"
#include "game/localize/localize_resource_manager.h"
#include "game/scenes/kit/look.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/wrongpicture/balloon.h"
#include "game/wrongpicture/balloon_controller.h"
#include "game/wrongpicture/effect_wrong.h"
#include "game/wrongpicture/hint_effect.h"
#include "game/wrongpicture/icon_star.h"

namespace tulvi::game::scenes {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SpritePtr;
using engine::Transform;
using wrongpicture::Balloon;
using wrongpicture::BalloonController;
using wrongpicture::HintEffect;

namespace {

constexpr const char* MARKER_ART = "UI/Game/hint_marker_";
constexpr const char* RING_ART = "UI/Game/hint_ring";
constexpr const char* MISS_ART = "UI/Game/mark_miss";
constexpr const char* STAR_EMPTY_ART = "UI/Game/star_empty";
constexpr const char* STAR_FULL_ART = "UI/Game/star_full";
constexpr const char* LIGHT_ART = "UI/Common/light";
// The position in this list decides which of the controller's lists, balloonData1 to balloonData6,
// gets the looks, so the order matters. The words are also part of the asset names.
constexpr std::array<const char*, 6> BALLOON_CATEGORY = {"Habit", "Job",    "Dinosaur",
                                                         "Car",   "Animal", "Season"};
constexpr int BALLOON_START_POINTS = 11;
// Below the lower edge of the 7.2-unit-high view, which is at -3.6, so a balloon starts out of
// sight.
constexpr float BALLOON_START_Y = -4.8f;
constexpr float BALLOON_START_SPREAD = 5.5f;

// The marker's frames at the pixel size that shows them whole at HintEffect::ImgMaxSize.
std::vector<SpritePtr> MarkerFrames() {
  std::vector<SpritePtr> frames;
  for (const SpritePtr& art : TemplateFrames(MARKER_ART, 4)) {
    // Multiplying the pixels per unit by ImgMaxSize shrinks the sprite by that factor, so scaling
    // the object up to ImgMaxSize brings it back to its drawn size. With 100 pixels per unit and a
    // factor of 2, the sprite gets 200 and is half as large at scale 1. The pivot is set to the
    // centre so that it scales about its middle.
    frames.push_back(engine::Sprite::Create(art->texture(), art->rect(), {0.5f, 0.5f},
                                            art->pixelsPerUnit() * HintEffect::ImgMaxSize));
  }
  return frames;
}

// Makes a one-state controller that flips through the marker's frames once and reports its start
// and its end to the effect.
std::shared_ptr<engine::AnimatorController> MarkerAnimation(const std::vector<SpritePtr>& frames) {
  auto clip = std::make_shared<engine::AnimationClip>(HintEffect::MARKER_STATE);
  clip->frameRate = 10;
  clip->loop = false;
  // A flash on arrival that settles on the third frame.
  for (int i : {3, 2, 1, 0, 1, 2}) {
    // Indices beyond the loaded frames are skipped. With only two frames the sequence shrinks to
    // 1, 0, 1 and the clip gets shorter.
    if (i < static_cast<int>(frames.size())) clip->frames.push_back(frames[static_cast<size_t>(i)]);
  }
  clip->AddEvent(0, HintEffect::ANIMATION_CALLBACK);
  // The same callback name is used at the start and at the end, so the receiver is called twice in
  // one play and has to tell the calls apart. The length depends on the frames and the frame rate,
  // so this must come after both are set.
  clip->AddEvent(clip->length(), HintEffect::ANIMATION_CALLBACK);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState(HintEffect::MARKER_STATE, clip);
  return controller;
}

ParticleSystem* AddParticles(const std::string& name, Transform* parent, const char* layer, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  // Nothing plays by itself; the component that receives the system decides when it starts.
  ps->main.playOnAwake = false;
  ps->SetSortingLayerName(layer);
  ps->SetSortingOrder(order);
  return ps;
}

void FadeOverLife(ParticleSystem& ps) {
  ps.colorOverLifetime.enabled = true;
  // The colour stays white, which leaves the start colour as it is, for 70% of a particle's life
  // and then fades to transparent. A particle that lives 0.6 seconds begins to fade at 0.42.
  ps.colorOverLifetime.color.keys = {{0, Color::White()}, {0.7f, Color::White()}, {1, Color{1, 1, 1, 0}}};
}

}  // namespace

GameObject* BuildHintEffect(Transform* parent) {
  GameObject* root = GameObject::Create("HintEffect", parent);
  // The group sorts the effect as one unit at HINT_SORTING_ORDER. The orders 0 to 4 given to the
  // parts below count only inside it: tail, ring, marker, burst, round.
  auto* group = root->AddComponent<engine::SortingGroup>();
  group->SetSortingLayerName("Effect");
  group->SetSortingOrder(HINT_SORTING_ORDER);

  ParticleSystem* tail = AddParticles("Tail", root->GetTransform(), "Effect", 0);
  // In world space the particles stay where they were born while the effect moves on, which is
  // what draws the trail.
  tail->main.simulationSpace = engine::EParticleSpace::World;
  tail->main.startLifetime = {0.3f, 0.45f};
  tail->main.startSpeed = {0, 0.3f};
  tail->main.startSize = {0.12f, 0.22f};
  tail->main.startColor = engine::ColorRange(kit::SUNSHINE, kit::CREAM);
  tail->emission.rateOverTime = 0;
  // Emission follows distance and not time: moving half a unit drops 12 particles, and standing
  // still drops none.
  tail->emission.rateOverDistance = 24;
  tail->shape.shape = engine::EParticleShape::Circle;
  tail->shape.radius = 0.05f;
  tail->sizeOverLifetime.enabled = true;
  tail->sizeOverLifetime.size = engine::AnimationCurve{{{0, 1}, {1, 0}}};
  FadeOverLife(*tail);

  engine::SpriteRenderer* ring =
      kit::WorldSprite("Ring", root->GetTransform(), TemplateArtOrNull(RING_ART), "Effect", 1);

  // The same frames serve the still picture and the animation. If none were loaded, the image is
  // built with a null sprite.
  const std::vector<SpritePtr> frames = MarkerFrames();
  GameObject* image =
      kit::WorldSprite("Image", root->GetTransform(), frames.empty() ? nullptr : frames[0], "Effect", 2)
          ->GetGameObject();
  // The Animator is on the image and not on the root, so it swaps that sprite and leaves the ring
  // and particles alone.
  image->AddComponent<engine::Animator>()->SetController(MarkerAnimation(frames));

  ParticleSystem* burst = AddParticles("Burst", root->GetTransform(), "Effect", 3);
  burst->main.looping = false;
  burst->main.duration = 0.6f;
  burst->main.startLifetime = {0.35f, 0.6f};
  burst->main.startSpeed = {2.0f, 3.5f};
  burst->main.startSize = {0.08f, 0.18f};
  burst->main.startColor = engine::ColorRange(kit::SUNSHINE, Color::White());
  burst->emission.rateOverTime = 0;
  // A single puff of 14 to 18 particles at the start; with looping off and a rate of 0 nothing
  // follows it.
  burst->emission.bursts = {engine::ParticleBurst{.time = 0, .minCount = 14, .maxCount = 18}};
  burst->shape.shape = engine::EParticleShape::Circle;
  burst->shape.radius = 0.25f;
  FadeOverLife(*burst);

  ParticleSystem* round = AddParticles("Round", root->GetTransform(), "Effect", 4);
  round->main.startLifetime = {0.8f, 1.2f};
  round->main.startSpeed = {0.1f, 0.35f};
  round->main.startSize = {0.08f, 0.16f};
  round->main.startColor = engine::ColorRange(kit::SUNSHINE, kit::CREAM);
  // At 7 a second and a life of 0.8 to 1.2 seconds, about 7 particles are in the air at a time.
  round->emission.rateOverTime = 7;
  round->shape.shape = engine::EParticleShape::Circle;
  round->shape.radius = 0.62f;
  // Keeps the birth points close to the rim, so the sparkles circle the marker and don't cover its
  // middle.
  round->shape.radiusThickness = 0.15f;
  FadeOverLife(*round);

  auto* effect = root->AddComponent<HintEffect>();
  effect->objImg = image;
  effect->sprRing = ring;
  effect->particleBurst = burst;
  effect->particleRound = round;
  effect->particleTail = tail;
  return root;
}

GameObject* BuildEffectWrong(Transform* parent) {
  GameObject* root = GameObject::Create("EffectWrong", parent);
  auto* renderer = kit::AddSprite(root, TemplateArtOrNull(MISS_ART), "Effect", MISS_SORTING_ORDER);
  root->AddComponent<wrongpicture::EffectWrong>()->spriteRenderer = renderer;
  return root;
}

GameObject* BuildIconStar(Transform* parent) {
  engine::RectTransform* rect = kit::Centred("IconStar", parent, {0, 0}, {80, 80});
  GameObject* root = rect->GetGameObject();
  // Left without a sprite; the star component holds the empty and the full picture and shows one
  // of them.
  engine::Image* image = kit::Art(rect, nullptr);
  engine::Image* shineImage =
      kit::Art(kit::Centred("Shine", rect, {15, 16}, {46, 46}), SceneArt::Sparkle(64));
  auto* star = root->AddComponent<wrongpicture::IconStar>();
  star->sprEmpty = TemplateArtOrNull(STAR_EMPTY_ART);
  star->sprFull = TemplateArtOrNull(STAR_FULL_ART);
  star->image = image;
  star->shine = shineImage;
  return root;
}

GameObject* BuildBalloon(Transform* parent) {
  GameObject* root = GameObject::Create("Balloon", parent);
  // The balloon has no sprite yet and the collider gets no size here, as both depend on the look
  // the balloon is given later.
  auto* renderer = kit::AddSprite(root, nullptr, "Popup", 0);
  root->AddComponent<engine::BoxCollider2D>();

  auto* burstOne =
      kit::WorldSprite("BurstOne", root->GetTransform(), TemplateArtOrNull(LIGHT_ART), "Popup", 1);
  auto* burstTwo =
      kit::WorldSprite("BurstTwo", root->GetTransform(), TemplateArtOrNull(RING_ART), "Popup", 2);

  // The confetti is simulated in world space, so the pieces fall from where the balloon burst even
  // if the balloon object moves afterwards.
  ParticleSystem* confetti = AddParticles("Explosion", root->GetTransform(), "Popup", 3);
  confetti->main.looping = false;
  confetti->main.duration = 1;
  confetti->main.startLifetime = {0.6f, 1.0f};
  confetti->main.startSpeed = {2.5f, 4.5f};
  confetti->main.startSize = {0.1f, 0.2f};
  confetti->main.startRotation = {0, 360};
  confetti->main.gravityModifier = 0.4f;
  confetti->main.simulationSpace = engine::EParticleSpace::World;
  confetti->emission.rateOverTime = 0;
  confetti->emission.bursts = {engine::ParticleBurst{.time = 0, .minCount = 18, .maxCount = 24}};
  confetti->shape.shape = engine::EParticleShape::Circle;
  confetti->shape.radius = 0.3f;
  confetti->rotationOverLifetime.enabled = true;
  // A range from -360 to 360 degrees a second lets some pieces turn one way and some the other.
  confetti->rotationOverLifetime.angularVelocity = {-360, 360};
  FadeOverLife(*confetti);

  // The input component is on the same object as the collider, which gives a tap something to hit.
  auto* input = root->AddComponent<input::UserInput>();
  input->useClick = true;
  auto* balloon = root->AddComponent<Balloon>();
  balloon->sprBalloon = renderer;
  balloon->burstOne = burstOne;
  balloon->burstTwo = burstTwo;
  balloon->particleExplosion = confetti;
  balloon->userInput = input;
  return root;
}

BalloonController* BuildBalloonController(Transform* parent, int sortingOrder) {
  GameObject* root = GameObject::Create("BalloonController", parent);
  // Balloons get a parent of their own with a sorting group, so the whole flock is placed at
  // sortingOrder in the "Popup" layer. The orders 0 to 3 inside a balloon then don't mix with
  // other popups. The start points stay outside this group.
  GameObject* balloons = GameObject::Create("Balloons", root->GetTransform());
  auto* group = balloons->AddComponent<engine::SortingGroup>();
  group->SetSortingLayerName("Popup");
  group->SetSortingOrder(sortingOrder);
  auto* controller = root->AddComponent<BalloonController>();
  controller->balloonTemplate = BALLOON_TEMPLATE;
  controller->objParent = balloons;
  for (int i = 0; i < BALLOON_START_POINTS; ++i) {
    GameObject* point = GameObject::Create(fmt::format("StartPoint{0}", i), root->GetTransform());
    // t runs from 0 to 1, so the points spread evenly from -5.5 to 5.5, 1.1 units apart: point 0
    // is at -5.5, point 5 at 0 and point 10 at 5.5. The division needs at least two points.
    const float t = static_cast<float>(i) / static_cast<float>(BALLOON_START_POINTS - 1);
    point->GetTransform()->SetPosition(
        {-BALLOON_START_SPREAD + 2 * BALLOON_START_SPREAD * t, BALLOON_START_Y, 0});
    controller->objGizmo.emplace_back(point);
  }
  // The looks are fetched while the controller is being built, so the resource manager and its
  // balloon data must be ready before this call.
  auto* bundle = localize::LocalizeResourceManager::Instance();
  // Collects prefix_0, prefix_1 and so on up to count. A look that isn't found is left out, so the
  // list can be shorter than count or empty, and an index in it need not match the number in the
  // name.
  auto looks = [bundle](const std::string& prefix, int count) {
    std::vector<wrongpicture::BalloonDataPtr> list;
    for (int i = 0; i < count; ++i) {
      if (auto look =
              bundle->GetDataFromBundleByName<wrongpicture::BalloonData>(fmt::format("{0}_{1}", prefix, i))) {
        list.push_back(std::move(look));
      }
    }
    return list;
  };
  controller->balloonDataCommon = looks("BalloonCommon", 3);
  // Pointers to the controller's own lists, so the loop below fills them in place. Entry c belongs
  // to BALLOON_CATEGORY[c]: the looks BalloonHabit_0 to BalloonHabit_3 go to balloonData1, and the
  // Season looks to balloonData6. Both arrays must keep the same length and order.
  std::array<std::vector<wrongpicture::BalloonDataPtr>*, 6> lists = {
      &controller->balloonData1, &controller->balloonData2, &controller->balloonData3,
      &controller->balloonData4, &controller->balloonData5, &controller->balloonData6};
  for (size_t c = 0; c < lists.size(); ++c)
    *lists[c] = looks(std::string("Balloon") + BALLOON_CATEGORY[c], 4);
  return controller;
}

void RegisterWrongPicTemplates() {
  // These keys are the ones the star and balloon controllers hold in starTemplate and
  // balloonTemplate, so registration has to come before they create their first object.
  engine::Templates::Register(HINT_EFFECT_TEMPLATE, BuildHintEffect);
  engine::Templates::Register(EFFECT_WRONG_TEMPLATE, BuildEffectWrong);
  engine::Templates::Register(ICON_STAR_TEMPLATE, BuildIconStar);
  engine::Templates::Register(BALLOON_TEMPLATE, BuildBalloon);
}

}  // namespace tulvi::game::scenes
