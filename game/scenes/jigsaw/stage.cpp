// What stands around the jigsaw board: the curtain, the character, the board-change flash, the
// particles of the ending and the first visit's tutorial.
#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/guide/hand_guide_click.h"
#include "game/jigsaw/animation_ended_event.h"
#include "game/jigsaw/screen_cover_controller.h"
#include "game/scenes/guide/templates.h"
#include "game/scenes/jigsaw/scene_parts.h"
#include "game/scenes/jigsaw/templates.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/menu/scene_parts.h"

namespace tulvi::game::scenes {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Divisor that turns JigsawLayout::PICTURE into the size handed to JigsawWhiteSheet.
constexpr float UNITS = 100;
// The tutorial's hole round the piece-count button, world units.
constexpr float TUTORIAL_HOLE = 1.5f;
// Sets both the last key of the flash's alpha track and the time of its end event, so the two
// cannot drift apart.
constexpr float BOARD_CHANGE_SECONDS = 0.6f;

// The object is parented first and then placed with SetPosition, not SetLocalPosition, so callers
// pass the same kind of point that kit::WorldPoint gives.
GameObject* At(const char* name, Transform* parent, Vector3 position) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetPosition(position);
  return go;
}

// The sprite may be null: the character is built without one, and missing curtain art gives one
// too. The renderer, its layer and its order are set up either way.
SpriteRenderer* Sprite(GameObject* go, engine::SpritePtr sprite, const char* layer, int order) {
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSortingLayerName(layer);
  renderer->SetSortingOrder(order);
  return renderer;
}

// Holds what both confetti systems share. Emission, shape, speed and lifetime are left to the
// caller, which sets them on the returned system. With playOnAwake off, nothing flies until
// somebody starts it.
ParticleSystem* Confetti(const char* name, Transform* parent, Vector3 position) {
  auto* ps = At(name, parent, position)->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.startRotation = {0, 360};
  ps->main.startSize = {0.16f, 0.32f};
  // The discs carry their own colours; a little warmth on some of them.
  ps->main.startColor = engine::ColorRange(Color::White(), Color{1, 0.92f, 0.85f, 1});
  // Simulated in world space, so pieces already in the air do not follow the emitter if it moves.
  ps->main.simulationSpace = engine::EParticleSpace::World;
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = {-200, 200};
  ps->look.sprites = {TemplateArtOrNull(JigsawArt::STAR),
                      SceneArt::Disc(32, JigsawStyle::SUNSHINE, JigsawStyle::INK, 3),
                      SceneArt::Disc(32, JigsawStyle::SKY, JigsawStyle::INK, 3),
                      SceneArt::Disc(32, JigsawStyle::MINT, JigsawStyle::INK, 3)};
  ps->SetSortingLayerName("Effect");
  return ps;
}

}  // namespace

// Builds two halves that start open, each with an open and a closed anchor for the controller. The
// anchors are children of the root and not of the cover, so sliding a cover leaves its targets
// where they are.
jigsaw::ScreenCoverController* BuildCurtain(Transform* parent) {
  GameObject* root = GameObject::Create("ScreenCover", parent);
  auto* curtain = root->AddComponent<jigsaw::ScreenCoverController>();
  const float y = JigsawLayout::CURTAIN_Y;
  const struct Half {
    const char* name;
    const char* art;
    // Sign of the half's x: -1 mirrors the shared open and closed distances to the left, 1 keeps
    // them on the right.
    float side;
  } halves[] = {{"Left", JigsawArt::CURTAIN_LEFT, -1}, {"Right", JigsawArt::CURTAIN_RIGHT, 1}};
  for (size_t i = 0; i < 2; ++i) {
    const Half& half = halves[i];
    GameObject* cover = At(half.name, root->GetTransform(), {half.side * JigsawLayout::CURTAIN_OPEN_X, y, 0});
    Sprite(cover, TemplateArtOrNull(half.art), "UI", JigsawLayers::CURTAIN_ORDER);
    curtain->covers[i] = cover->GetTransform();
    // Index 0 is the left half and 1 the right, in covers as in the anchors, so the order of the
    // halves array matters. Within an anchor pair, 0 is open and 1 is closed.
    auto& anchors = i == 0 ? curtain->anchorLeft : curtain->anchorRight;
    anchors[0] =
        At("Open", root->GetTransform(), {half.side * JigsawLayout::CURTAIN_OPEN_X, y, 0})->GetTransform();
    anchors[1] = At("Closed", root->GetTransform(), {half.side * JigsawLayout::CURTAIN_CLOSED_X, y, 0})
                     ->GetTransform();
  }
  return curtain;
}

// Returns the figure's renderer with no sprite yet; the caller has to supply the picture. The
// anchor is written through the pointer unconditionally, so it must not be null.
SpriteRenderer* BuildCharacter(Transform* parent, Transform** anchor) {
  GameObject* root = GameObject::Create("CharacterRoot", parent);
  GameObject* base =
      At("CharacterAnchor", root->GetTransform(), kit::WorldPoint(JigsawLayout::CHARACTER_ANCHOR));
  *anchor = base->GetTransform();
  // The figure copies the anchor's position, so the anchor must be placed first. They are
  // siblings: scaling or moving the figure does not disturb the anchor.
  GameObject* figure = At("Character", root->GetTransform(), base->GetTransform()->Position());
  figure->GetTransform()->SetLocalScale(
      Vector3(JigsawLayout::CHARACTER_SCALE, JigsawLayout::CHARACTER_SCALE, 1));
  return Sprite(figure, nullptr, "Foreground", 0);
}

engine::Animator* BuildBoardChange(Transform* parent) {
  GameObject* flash = At("BoardChange", parent, kit::WorldPoint(JigsawLayout::BOARD));
  SpriteRenderer* white =
      Sprite(flash, JigsawWhiteSheet(JigsawLayout::PICTURE / UNITS), "Default", JigsawOrder::BOARD_CHANGE);
  // Fully transparent at rest, so the sheet does not hide the board before the flash runs.
  white->SetColor({1, 1, 1, 0});

  auto clip = std::make_shared<engine::AnimationClip>("BoardChange");
  clip->loop = false;
  const float end = BOARD_CHANGE_SECONDS;
  // Alpha climbs from 0 to 0.95 in the first 0.12 s and is back at 0 at 0.6 s: a quick rise and a
  // slower fade.
  clip->AddTrack("", engine::EAnimatedProperty::ColorAlpha, {{{0, 0}, {0.12f, 0.95f}, {end, 0}}});
  clip->AddEvent(end, jigsaw::AnimationEndedEvent::EVENT_NAME);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("BoardChange", clip);
  auto* animator = flash->AddComponent<engine::Animator>();
  animator->SetController(controller);
  // The clip's end event carries this component's EVENT_NAME, so the component sits on the same
  // object as the animator.
  flash->AddComponent<jigsaw::AnimationEndedEvent>();
  return animator;
}

// One burst and no steady rate. Lifetimes reach 1.6 s, so a few pieces can outlast the system's
// 1.5 s duration.
ParticleSystem* BuildPopParticle(Transform* parent) {
  ParticleSystem* ps = Confetti("PopParticle", parent, kit::WorldPoint(JigsawLayout::BOARD));
  ps->main.looping = false;
  ps->main.duration = 1.5f;
  ps->main.startLifetime = {1.0f, 1.6f};
  ps->main.startSpeed = {3.0f, 6.5f};
  ps->main.gravityModifier = 0.6f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{.time = 0, .minCount = 70, .maxCount = 70}};
  ps->shape.shape = engine::EParticleShape::Circle;
  ps->shape.radius = 1.0f;
  return ps;
}

// Switched off twice: emission is disabled here and the object is inactive at the end. Both have
// to be turned on before confetti falls.
ParticleSystem* BuildEndingParticle(Transform* parent) {
  ParticleSystem* ps = Confetti("EndingParticle", parent, {0, 4.2f, 0});
  ps->main.startLifetime = {3.0f, 4.0f};
  ps->main.startSpeed = {0.5f, 1.5f};
  ps->main.gravityModifier = 0.12f;
  ps->emission.enabled = false;
  // With lives of 3 to 4 s, 26 a second settles at roughly 78 to 104 pieces in the air.
  ps->emission.rateOverTime = 26;
  ps->shape.shape = engine::EParticleShape::Box;
  ps->shape.scale = {13.5f, 0.2f};
  ps->shape.rotation = 180;
  ps->GetGameObject()->SetActive(false);
  return ps;
}

JigsawTutorialParts BuildJigsawTutorial(Transform* parent) {
  JigsawTutorialParts parts;
  parts.root = At("TutorialMask", parent, kit::WorldPoint(JigsawLayout::COUNT_BUTTON));
  parts.veil = BuildTutorialVeil(parts.root->GetTransform(), Vector2(TUTORIAL_HOLE), 0.4f, {0, 0});
  // The hand is optional: if the template yields no object, parts.hand is not assigned here and
  // the veil still works alone.
  if (GameObject* hand =
          engine::Templates::Instantiate(HAND_GUIDE_CLICK_TEMPLATE, parts.root->GetTransform())) {
    // The root stands on the piece-count button, so a zero local position puts the hand at the
    // centre of the veil's hole.
    hand->GetTransform()->SetLocalPosition({0, 0, 0});
    parts.hand = hand->GetComponent<guide::HandGuideClick>();
  }
  // Hidden until the tutorial begins; whoever starts it activates the root.
  parts.root->SetActive(false);
  return parts;
}

}  // namespace tulvi::game::scenes
