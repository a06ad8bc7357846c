/*
 * Builds the jigsaw's reusable objects in code and registers each builder under a template name,
 * so that Templates can make them on request. Every builder takes a parent and returns the root
 * object. The piece and the spot come with their components wired to each other but without
 * pictures, which have to be filled in afterwards. The two particle builders start from one shared
 * sparkle setup and then override what differs, so their own settings must come after that call.
 */
#include "game/scenes/jigsaw/templates.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "game/jigsaw/jigsaw_piece.h"
#include "game/jigsaw/jigsaw_spot.h"
#include "game/scenes/jigsaw/scene_parts.h"
#include "game/scenes/kit/scene_art.h"
#include "game/scenes/kit/template_art.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::ParticleSystem;
using engine::SpriteRenderer;
using engine::Transform;

namespace {

SpriteRenderer* Layer(const char* name, Transform* parent, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->SetSortingOrder(order);
  return renderer;
}

// Sparkles that burst once where they are put and fade; shape and count by caller.
ParticleSystem* Sparkles(const char* name, Transform* parent, int count) {
  // Callers add speed and shape. Minimum and maximum of the burst are equal, so exactly count
  // sparkles appear at once.
  GameObject* go = GameObject::Create(name, parent);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.looping = false;
  ps->main.duration = 0.8f;
  ps->main.startLifetime = {0.45f, 0.8f};
  ps->main.startSize = {0.14f, 0.3f};
  ps->main.startRotation = {0, 360};
  ps->main.startColor = engine::ColorRange(engine::Color::White(), JigsawStyle::SUNSHINE);
  ps->main.simulationSpace = engine::EParticleSpace::World;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{.time = 0, .minCount = count, .maxCount = count}};
  ps->colorOverLifetime.enabled = true;
  // Sparkles stay opaque for 60% of their life and then fade out: one that lives 0.8 s starts to
  // fade at 0.48 s.
  ps->colorOverLifetime.color.keys = {
      {0, engine::Color::White()}, {0.6f, engine::Color::White()}, {1, engine::Color{1, 1, 1, 0}}};
  ps->look.sprites = {SceneArt::Sparkle(48), TemplateArtOrNull(JigsawArt::STAR)};
  ps->SetSortingLayerName("Effect");
  return ps;
}

}  // namespace

GameObject* BuildJigsawPiece(Transform* parent) {
  GameObject* root = GameObject::Create("JigsawPiece", parent);
  // The group sorts the piece as one unit at PIECE. The layer orders 0, 1 and 2 below count only
  // inside it, so overlapping pieces do not mix their layers.
  auto* group = root->AddComponent<engine::SortingGroup>();
  group->SetSortingOrder(JigsawOrder::PIECE);
  auto* piece = root->AddComponent<jigsaw::JigsawPiece>();
  piece->sortingGroup = group;
  SpriteRenderer* img = Layer("Img", root->GetTransform(), 0);
  // Only the picture is cut by the mask. The border and the glow keep the default interaction, so
  // their lines are not clipped at the piece's edge.
  img->maskInteraction = engine::ESpriteMaskInteraction::VisibleInsideMask;
  piece->img = img;
  piece->mask = GameObject::Create("Mask", root->GetTransform())->AddComponent<engine::SpriteMask>();
  piece->border = Layer("Border", root->GetTransform(), 1);
  SpriteRenderer* glow = Layer("LineEffect", root->GetTransform(), 2);
  glow->SetColor(JigsawStyle::GLOW);
  piece->lineEffect = glow;
  return root;
}

GameObject* BuildJigsawSpot(Transform* parent) {
  GameObject* root = GameObject::Create("JigsawSpot", parent);
  auto* silhouette = root->AddComponent<SpriteRenderer>();
  silhouette->SetSortingOrder(JigsawOrder::SPOT);
  auto* spot = root->AddComponent<jigsaw::JigsawSpot>();
  spot->img = silhouette;
  spot->box2D = root->AddComponent<engine::BoxCollider2D>();
  // The starting colour comes from the spot component, so this has to follow its creation.
  silhouette->SetColor(spot->defaultColor);
  return root;
}

// Sixteen sparkles fly outward from a small circle, with slight gravity.
GameObject* BuildCorrectParticle(Transform* parent) {
  ParticleSystem* ps = Sparkles("CorrectParticle", parent, 16);
  ps->main.startSpeed = {1.2f, 2.6f};
  ps->main.gravityModifier = 0.15f;
  ps->shape.shape = engine::EParticleShape::Circle;
  ps->shape.radius = 0.35f;
  return ps->GetGameObject();
}

GameObject* BuildBingoParticle(Transform* parent) {
  ParticleSystem* ps = Sparkles("BingoParticle", parent, 48);
  ps->main.startSpeed = {0.3f, 1.2f};
  // Replaces the shared 0.8 s duration, and the next line the shared lifetimes, so the line's
  // sparkles linger longer than those of a single piece. The box's size is not set here.
  ps->main.duration = 1.0f;
  ps->main.startLifetime = {0.6f, 1.0f};
  ps->shape.shape = engine::EParticleShape::Box;
  ps->shape.randomDirection = true;
  return ps->GetGameObject();
}

// Must run before any of these names is instantiated.
void RegisterJigsawTemplates() {
  engine::Templates::Register(JIGSAW_PIECE_TEMPLATE, BuildJigsawPiece);
  engine::Templates::Register(JIGSAW_SPOT_TEMPLATE, BuildJigsawSpot);
  engine::Templates::Register(JIGSAW_CORRECT_PARTICLE_TEMPLATE, BuildCorrectParticle);
  engine::Templates::Register(JIGSAW_BINGO_PARTICLE_TEMPLATE, BuildBingoParticle);
}

}  // namespace tulvi::game::scenes
