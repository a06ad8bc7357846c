/*
 * Assembles the ending screen: a drawing on an easel, a character, stars and clouds, two kinds of
 * particles, two end buttons and a back button. The EndingController is created early, because the
 * rest of the build consists of making objects and storing them in its fields. Start and end
 * places are handed over as empty marker objects, so the layout is decided here and the movement
 * is left to the controller. Decorations are built with their animators disabled and particles
 * with emission off. The end buttons report presses and releases back to the controller.
 */
#include "game/scenes/ending/ending_scene.h"

#include <memory>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/common/game_data.h"
#include "game/common/ui_button.h"
#include "game/input/input_manager.h"
#include "game/input/user_input.h"
#include "game/scenes/kit/look.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/sketchbook/ending/ending_controller.h"

namespace tulvi::game::scenes {

using engine::AnimationClip;
using engine::Color;
using engine::EAnimatedProperty;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;
using sketchbook::EndingController;

namespace {

constexpr const char* BACKGROUND_ART = "UI/Background/bg_ending";
constexpr const char* EASEL_ART = "UI/Ending/easel";
constexpr const char* SHADOW_ART = "UI/Ending/easel_shadow";
constexpr const char* STAR_ART = "UI/Ending/star";
constexpr const char* CLOUD_ART = "UI/Ending/cloud";
constexpr const char* RESET_ART = "UI/Ending/btn_reset";
constexpr const char* BOOK_ART = "UI/Ending/btn_book";

// The easel stands here (root units); it slides in from EASEL_START to the right of it.
constexpr Vector3 EASEL_PLACE{1.2f, -2.7f, 0};
// Relative to EASEL_PLACE, not to the root: in root units the easel starts at x = 1.2 + 7.5 = 8.7,
// at the same height as its final place.
constexpr Vector3 EASEL_START{7.5f, 0, 0};
// The easel's art is drawn at this scale, its feet on its object's origin.
constexpr float EASEL_SCALE = 0.6f;
// The art is 7 units high before scaling, so this is 3.5 * 0.6 = 2.1, the lift that puts its feet
// on the origin.
constexpr float EASEL_HALF_HEIGHT = 3.5f * EASEL_SCALE;
// The board's centre in the easel art's own units, and the drawing's scale on it (498 x 272 into 460 x 270).
constexpr Vector3 BOARD_CENTRE{0, 1.05f, 0};
// The width decides: 498 * 0.924 is about 460, while 272 * 0.924 is about 251 and stays within
// 270. The easel art's scale applies on top, since the drawing is its child.
constexpr float DRAWING_SCALE = 0.924f;
constexpr float SHADOW_SCALE = 0.5f;
// Both places share one height, so the way between them is a level 2.5 units to the right.
constexpr Vector3 CHARACTER_START{-4.8f, -2.8f, 0};
constexpr Vector3 CHARACTER_END{-2.3f, -2.8f, 0};
// The buttons have no parent, so these are world positions, unlike the places above.
constexpr Vector3 RESET_PLACE{3.9f, 0.95f, 0};
constexpr Vector3 BOOK_PLACE{3.9f, -0.95f, 0};

// Orders on the layer "Default", back to front.
enum EOrder : int { CLOUD = 0, STAR, SHADOW, EASEL, DRAWING, CHARACTER };

const Color CONFETTI_GOLD{1, 0.85f, 0.3f, 1};
const Color CONFETTI_PINK{1, 0.62f, 0.77f, 1};
const Color SPARKLE{1, 0.95f, 0.6f, 1};

// One star or cloud: its resting place under the floaters' object, its uniform scale, and the
// seconds one full cycle takes.
struct Floater {
  Vector3 position;
  float scale;
  float period;
};
constexpr Floater STARS[] = {{{-5.4f, 1.6f, 0}, 0.8f, 1.2f},
                             {{-3.0f, 2.9f, 0}, 1.0f, 1.5f},
                             {{-0.6f, 2.2f, 0}, 0.7f, 1.1f},
                             {{2.0f, 3.1f, 0}, 0.9f, 1.4f},
                             {{3.4f, 1.4f, 0}, 0.75f, 1.3f}};
constexpr Floater CLOUDS[] = {
    {{-2.2f, 2.3f, 0}, 0.8f, 7.0f}, {{2.8f, 2.5f, 0}, 0.65f, 8.0f}, {{5.2f, 0.9f, 0}, 0.55f, 6.0f}};

// An empty object at a local position: a place the controllers read.
GameObject* Marker(const std::string& name, Transform* parent, Vector3 localPosition) {
  GameObject* go = GameObject::Create(name, parent);
  go->GetTransform()->SetLocalPosition(localPosition);
  return go;
}

// Stars twinkle (grow and tilt); clouds drift to the right and back. Built paused: the controller starts
// them.
engine::Animator* Decoration(GameObject* go, const Floater& f, bool star) {
  // Each track ends on the value it began with, so a repeated cycle does not jump. The first star
  // has scale 0.8 and period 1.2: it grows to 1.0 at 0.6 seconds and is back at 0.8 at 1.2.
  auto clip = std::make_shared<AnimationClip>(star ? "Twinkle" : "Drift");
  const float half = f.period / 2;
  if (star) {
    // The keys hold absolute scales, not factors, so they include the floater's own scale; both
    // axes get the same keys to keep the star's proportions.
    for (EAnimatedProperty p : {EAnimatedProperty::LocalScaleX, EAnimatedProperty::LocalScaleY})
      clip->AddTrack("", p, {{{0, f.scale}, {half, f.scale * 1.25f}, {f.period, f.scale}}});
    clip->AddTrack("", EAnimatedProperty::LocalRotationZ, {{{0, -8}, {half, 8}, {f.period, -8}}});
  } else {
    const float x = f.position.x;
    // Absolute positions again, hence the offset from the resting x. The first cloud goes from
    // -2.2 to -1.6 in 3.5 seconds and returns in another 3.5.
    clip->AddTrack("", EAnimatedProperty::LocalPositionX, {{{0, x}, {half, x + 0.6f}, {f.period, x}}});
  }
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetClips({clip});
  animator->SetEnabled(false);
  return animator;
}

// Common base of both effects. It neither plays on awake nor emits, so the settings the callers
// add afterwards show nothing until the effect is started.
ParticleSystem* Particles(const char* name, Transform* parent, Vector3 position) {
  GameObject* go = Marker(name, parent, position);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->emission.enabled = false;
  ps->SetSortingLayerName("Effect");
  return ps;
}

// Stars and confetti falling over the whole view while the easel comes in.
ParticleSystem* FullFare(Transform* parent) {
  ParticleSystem* ps = Particles("ParticleFullFare", parent, {0, 4.2f, 0});
  ps->main.startLifetime = {3.0f, 4.0f};
  ps->main.startSpeed = {0.4f, 1.2f};
  ps->main.startSize = {0.16f, 0.32f};
  ps->main.startRotation = {0, 360};
  ps->main.gravityModifier = 0.1f;
  ps->main.startColor = engine::ColorRange(CONFETTI_GOLD, CONFETTI_PINK);
  // Pieces already in the air keep their own course if the emitter is moved.
  ps->main.simulationSpace = engine::EParticleSpace::World;
  // With lifetimes of 3 to 4 seconds, 24 a second settles at roughly 72 to 96 pieces alive at
  // once; raising either value raises that load.
  ps->emission.rateOverTime = 24;
  ps->shape.shape = engine::EParticleShape::Box;
  // A wide, thin strip: around the emitter's x = 0 it reaches from -6.75 to 6.75.
  ps->shape.scale = {13.5f, 0.2f};
  ps->shape.rotation = 180;
  ps->rotationOverLifetime.enabled = true;
  ps->rotationOverLifetime.angularVelocity = {-160, 160};
  ps->look.sprites = {TemplateArtOrNull(STAR_ART), SceneArt::Disc(32, CONFETTI_PINK, Color::White(), 3)};
  return ps;
}

// Sparkles rising around the board.
ParticleSystem* Tail(Transform* parent, Vector3 position) {
  ParticleSystem* ps = Particles("ParticleTail", parent, position);
  ps->main.startLifetime = {1.0f, 1.6f};
  ps->main.startSpeed = {0.3f, 0.6f};
  ps->main.startSize = {0.15f, 0.35f};
  ps->main.startColor = engine::ColorRange(SPARKLE);
  // At lifetimes of 1 to 1.6 seconds this keeps about 10 to 16 sparkles alive.
  ps->emission.rateOverTime = 10;
  ps->shape.shape = engine::EParticleShape::Box;
  ps->shape.scale = {4.4f, 3.0f};
  ps->look.sprite = SceneArt::Sparkle(64);
  return ps;
}

// An end button: its art, a touch area fitted to it and a UserInput bound to the controller.
GameObject* EndButton(const char* name, const char* art, Vector3 place, EndingController* controller) {
  engine::SpriteRenderer* face = kit::WorldSprite(name, nullptr, TemplateArtOrNull(art), "Foreground");
  GameObject* go = face->GetGameObject();
  go->GetTransform()->SetPosition(place);
  // Fitting reads the sprite, so the collider is added after the art has been set.
  go->AddComponent<engine::BoxCollider2D>()->FitToSprite();
  auto* input = go->AddComponent<input::UserInput>();
  input->useClick = true;
  // The listeners capture this reference by value and ask it for the controller at each event, so
  // a press that arrives after the controller is gone does nothing.
  engine::Ref<EndingController> ref(controller);
  input->onPress.AddListener(controller, [ref](input::UserInput* u) {
    if (EndingController* c = ref.Get()) c->OnItemPressed(u->GetGameObject());
  });
  input->onRelease.AddListener(controller, [ref](input::UserInput* u) {
    if (EndingController* c = ref.Get()) c->OnItemReleased(u->GetGameObject());
  });
  return go;
}

}  // namespace

void BuildSketchEndingScene(engine::Scene& /*scene*/) {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  // The result is not used; the call is there to have the input manager in place before the
  // buttons get their UserInput components.
  input::InputManager::Instance();
  kit::Backdrop(BACKGROUND_ART);

  GameObject* controllerObject = GameObject::Create("EndingController");
  // The fields are filled in further down, so the controller cannot rely on them while it is being
  // added here.
  auto* controller = controllerObject->AddComponent<EndingController>();

  GameObject* root = GameObject::Create("Root");
  Transform* rootTransform = root->GetTransform();
  controller->objRoot = root;

  GameObject* floaters = GameObject::Create("StarCloud", rootTransform);
  // Appends one entry to each of the two controller lists per call, so equal indices mean the same
  // object. Keep the two calls paired when adding a decoration.
  auto floater = [&](const char* name, const char* art, int order, const Floater& f, bool star) {
    engine::SpriteRenderer* look =
        kit::WorldSprite(name, floaters->GetTransform(), TemplateArtOrNull(art), "Default", order);
    look->GetTransform()->SetLocalPosition(f.position);
    look->GetTransform()->SetLocalScale({f.scale, f.scale, 1});
    controller->decorativeAnimations.emplace_back(Decoration(look->GetGameObject(), f, star));
    controller->objStarCloud.emplace_back(look->GetGameObject());
  };
  for (const Floater& f : CLOUDS) floater("Cloud", CLOUD_ART, CLOUD, f, false);
  for (const Floater& f : STARS) floater("Star", STAR_ART, STAR, f, true);

  GameObject* place = Marker("EaselPlace", rootTransform, EASEL_PLACE);
  Transform* placeTransform = place->GetTransform();
  // The end marker is the place's own origin, where the easel is also built. Markers and easel
  // share a parent, so their local positions can be compared directly.
  controller->gizmoEasel = {Marker("EaselStart", placeTransform, EASEL_START),
                            Marker("EaselEnd", placeTransform, {0, 0, 0})};
  // The controller gets the outer object at scale 1 and the art's 0.5 sits on the child, so
  // scaling the shadow does not overwrite the art's own scale.
  GameObject* shadow = Marker("Shadow", placeTransform, {0, 0, 0});
  kit::WorldSprite("ShadowArt", shadow->GetTransform(), TemplateArtOrNull(SHADOW_ART), "Default", SHADOW)
      ->GetTransform()
      ->SetLocalScale({SHADOW_SCALE, SHADOW_SCALE, 1});
  controller->objShadow = shadow;
  // The easel's object stands on its feet, so it squashes towards the ground.
  GameObject* easel = Marker("Easel", placeTransform, {0, 0, 0});
  engine::SpriteRenderer* easelArt =
      kit::WorldSprite("EaselArt", easel->GetTransform(), TemplateArtOrNull(EASEL_ART), "Default", EASEL);
  easelArt->GetTransform()->SetLocalPosition({0, EASEL_HALF_HEIGHT, 0});
  easelArt->GetTransform()->SetLocalScale({EASEL_SCALE, EASEL_SCALE, 1});
  // A child of the easel art, so the drawing moves and squashes with it. It has no sprite yet, and
  // its position is in the art's unscaled units.
  engine::SpriteRenderer* drawing =
      kit::WorldSprite("EaselImage", easelArt->GetTransform(), nullptr, "Default", DRAWING);
  drawing->GetTransform()->SetLocalPosition(BOARD_CENTRE);
  drawing->GetTransform()->SetLocalScale({DRAWING_SCALE, DRAWING_SCALE, 1});
  controller->objEasel = easel;
  controller->objEaselImage = drawing->GetGameObject();
  // The board's centre measured from the easel's feet: 2.1 + 1.05 * 0.6 = 2.73. The parent is the
  // place and not the easel, so the sparkles do not slide in with it.
  controller->particleTail = Tail(placeTransform, {0, EASEL_HALF_HEIGHT + BOARD_CENTRE.y * EASEL_SCALE, 0});

  controller->objCharacter =
      kit::WorldSprite("Character", rootTransform, nullptr, "Default", CHARACTER)->GetGameObject();
  controller->gizmoCharacter = {Marker("CharacterStart", rootTransform, CHARACTER_START),
                                Marker("CharacterEnd", rootTransform, CHARACTER_END)};
  // No parent, so the emitter's position is in world units and does not follow Root.
  controller->particleFullFare = FullFare(nullptr);

  // The objects are named with the controller's own constants, and its handlers receive the
  // touched object.
  controller->objButtonReset = EndButton(EndingController::RESET_NAME, RESET_ART, RESET_PLACE, controller);
  controller->objButtonBook = EndButton(EndingController::BOOK_NAME, BOOK_ART, BOOK_PLACE, controller);

  engine::RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});
  controller->btnBack = BuildBackButton(canvas);
}

// The name comes from GameData, so the scene is registered under the same name that other users of
// EScene::SketchEnding get.
void RegisterSketchEndingScene(engine::SceneManager& scenes) {
  scenes.Register(common::GameData::SceneName(common::GameData::EScene::SketchEnding),
                  BuildSketchEndingScene);
}

}  // namespace tulvi::game::scenes
