/*
 * Builds the menus' reusable objects and registers their builders under template names. The icons
 * are layout items: a picture, a ScrollButton and a menu component whose fields point at the
 * children made here. The reward effects share one function template, which puts a light, a
 * picture, a burst and a trail under a root. Sparkles supplies the one-off burst for both the icon
 * stars and the effects. Texts are left empty for whoever instantiates the template.
 */
#include "game/scenes/menu/templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/scroll_button.h"
#include "game/menu/category_icon.h"
#include "game/menu/category_star.h"
#include "game/menu/medal_effect.h"
#include "game/menu/star_effect.h"
#include "game/menu/sub_category_icon.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/menu/scene_parts.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr const char* STAR_EMPTY_ART = "UI/Game/star_empty";
constexpr const char* STAR_FULL_ART = "UI/Game/star_full";
constexpr const char* LIGHT_ART = "UI/Common/light";
constexpr Vector2 CATEGORY_ICON_SIZE{280, 300};
constexpr Vector2 JIGSAW_CELL{225.5f, 227.3f};
constexpr Vector2 SKETCH_CELL{356, 196};
// Stars stand 50 apart (see IconStar), so 42 leaves a gap of 8 between neighbours.
constexpr float ICON_STAR_SIZE = 42;
// The flying pictures' size at effect scale 1, so that the end scales land them at the icons' size.
constexpr float MEDAL_PICTURE_SCALE = 1.5f;
// Much larger than the medal's scale because the star effect flies the same art that the small
// icon stars use.
constexpr float STAR_PICTURE_SCALE = 5.5f;
constexpr float LIGHT_SCALE = 1.5f;

// The picture sits on the root itself, so the whole cell is the image and its touch area, and the
// title and medal lie on top as children.
GameObject* BuildCategoryIcon(Transform* parent) {
  RectTransform* root = kit::LayoutItem("CategoryIcon", parent, CATEGORY_ICON_SIZE);
  engine::Image* picture = root->GetGameObject()->AddComponent<engine::Image>();
  engine::Text* title = kit::Label(kit::Centred("Title", root, {0, -104}, {236, 60}), "", MenuLabel(34));
  // The medal hangs over the cell's corner: it reaches 154 to the right and 172 up, where the cell
  // ends at 140 and 150.
  RectTransform* medalRect = kit::Centred("Medal", root, {104, 112}, {100, 120});
  medalRect->GetGameObject()->AddComponent<engine::Image>()->raycastTarget = false;
  // Starts hidden; the icon component gets the object, not the image, so it can be switched on as
  // a whole.
  medalRect->GetGameObject()->SetActive(false);
  root->GetGameObject()->AddComponent<common::ScrollButton>();
  auto* icon = root->GetGameObject()->AddComponent<menu::CategoryIcon>();
  icon->imgIcon = picture;
  icon->iconTitle = title;
  icon->objMedal = medalRect->GetGameObject();
  return root->GetGameObject();
}

engine::ParticleSystem* Sparkles(Transform* parent, const std::string& name, float radius, int count, float size) {
  GameObject* go = GameObject::Create(name, parent);
  // Inactive while the system is added and set up, so that it first becomes active with
  // playOnAwake already off and doesn't fire by itself.
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->main.looping = false;
  ps->main.duration = 0.6f;
  ps->main.startLifetime = {0.4f, 0.7f};
  ps->main.startSpeed = {1.2f, 2.4f};
  // Each particle gets a size between 60% and 100% of the given one: 0.18 gives 0.108 to 0.18.
  ps->main.startSize = {size * 0.6f, size};
  ps->main.startColor = engine::ColorRange({1, 0.85f, 0.3f, 1}, {1, 1, 0.8f, 1});
  ps->emission.rateOverTime = 0;
  // With the rate over time at zero this burst is the only emission: at time 0, with equal minimum
  // and maximum, so exactly count particles.
  ps->emission.bursts = {{0, count, count}};
  ps->shape.shape = engine::EParticleShape::Circle;
  ps->shape.radius = radius;
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.size = engine::AnimationCurve{{{0, 1}, {1, 0}}};
  ps->look.sprite = TemplateArtOrNull(STAR_FULL_ART);
  ps->SetSortingLayerName("UI");
  // Orders within an effect: light and trail at 200, the picture at 201, these sparkles at 202 in
  // front.
  ps->SetSortingOrder(MenuStyle::EFFECT_ORDER + 2);
  go->SetActive(true);
  return ps;
}

// Index 1 is the middle star: indices 0, 1 and 2 land at x -50, 0 and 50, 84 below the icon's
// centre. Another number of stars would no longer be centred.
menu::CategoryStar* IconStar(Transform* parent, int index) {
  RectTransform* rect = kit::Centred("Star" + std::to_string(index), parent, {(index - 1) * 50.0f, -84},
                                     {ICON_STAR_SIZE, ICON_STAR_SIZE});
  rect->GetGameObject()->AddComponent<engine::Image>()->raycastTarget = false;
  auto* star = rect->GetGameObject()->AddComponent<menu::CategoryStar>();
  star->sprEmpty = TemplateArtOrNull(STAR_EMPTY_ART);
  star->sprFull = TemplateArtOrNull(STAR_FULL_ART);
  star->particleEffect = Sparkles(rect, "Sparkle", 0.15f, 8, 0.18f);
  // Comes last, so the call finds both sprites and the sparkle already set; the star starts as not
  // earned.
  star->SetStarImage(false);
  return star;
}

GameObject* BuildJigsawIcon(Transform* parent) {
  RectTransform* root = kit::LayoutItem("JigsawIcon", parent, JIGSAW_CELL);
  // The card takes the icon's touches.
  kit::Picture(kit::Stretched("Card", root), kit::PANEL_ART);
  // Moved up by 26 to clear the stars: the picture ends 44 below the centre, and the stars cover
  // 63 to 105 below it in a cell that ends at about 113.
  RectTransform* pictureRect = kit::Centred("Picture", root, {0, 26}, {196, 140});
  engine::Image* picture = pictureRect->GetGameObject()->AddComponent<engine::Image>();
  picture->raycastTarget = false;
  root->GetGameObject()->AddComponent<common::ScrollButton>();
  auto* icon = root->GetGameObject()->AddComponent<menu::SubCategoryIcon>();
  icon->imgIcon = picture;
  // Pushed from left to right, so a star's place in categoryStars matches its index on screen.
  for (int i = 0; i < 3; ++i) icon->categoryStars.push_back(IconStar(root, i));
  return root->GetGameObject();
}

// Uses the same SubCategoryIcon as the jigsaw icon but adds no stars, so code that walks
// categoryStars must cope with none added here.
GameObject* BuildSketchIcon(Transform* parent) {
  RectTransform* root = kit::LayoutItem("SketchIcon", parent, SKETCH_CELL);
  kit::Picture(kit::Stretched("Card", root), kit::PANEL_ART);
  // Leaves 12 of the card showing on each side: 332 by 172 in a cell of 356 by 196.
  RectTransform* pictureRect =
      kit::Centred("Picture", root, {0, 0}, {SKETCH_CELL.x - 24, SKETCH_CELL.y - 24});
  engine::Image* picture = pictureRect->GetGameObject()->AddComponent<engine::Image>();
  picture->raycastTarget = false;
  root->GetGameObject()->AddComponent<common::ScrollButton>();
  auto* icon = root->GetGameObject()->AddComponent<menu::SubCategoryIcon>();
  icon->imgIcon = picture;
  return root->GetGameObject();
}

// The reward flight: a picture with a turning light behind it, burst sparkles and a sparkling trail.
template <class Effect>
Effect* BuildEffect(GameObject* root, const std::string& art, float pictureScale) {
  // Effect must be a component with the fields objLight, spriteRenderer, particleEffect and
  // particleTail, which are assigned at the end. The light is an object of its own so that it can
  // turn without turning the picture.
  engine::SpriteRenderer* light = kit::WorldSprite(
      "Light", root->GetTransform(), TemplateArtOrNull(LIGHT_ART), "UI", MenuStyle::EFFECT_ORDER);
  light->GetTransform()->SetLocalScale({LIGHT_SCALE, LIGHT_SCALE, 1});
  engine::SpriteRenderer* renderer = kit::WorldSprite("Picture", root->GetTransform(), TemplateArtOrNull(art),
                                                      "UI", MenuStyle::EFFECT_ORDER + 1);
  // The scale is on the picture's own object, so it leaves the root, the light and the sparkles at
  // their sizes.
  renderer->GetTransform()->SetLocalScale({pictureScale, pictureScale, 1});
  engine::ParticleSystem* burst = Sparkles(root->GetTransform(), "Burst", 0.3f, 24, 0.35f);
  GameObject* tailObject = GameObject::Create("Tail", root->GetTransform());
  // Kept inactive during setup for the same reason as in Sparkles.
  tailObject->SetActive(false);
  auto* tail = tailObject->AddComponent<engine::ParticleSystem>();
  tail->main.playOnAwake = false;
  tail->main.startLifetime = {0.3f, 0.5f};
  tail->main.startSpeed = {0.1f, 0.4f};
  tail->main.startSize = {0.12f, 0.25f};
  // World space leaves particles where they were emitted while the effect flies on; in local space
  // they would travel along and no trail would show.
  tail->main.simulationSpace = engine::EParticleSpace::World;
  tail->main.startColor = engine::ColorRange({1, 0.9f, 0.4f, 1}, {1, 1, 1, 1});
  tail->emission.rateOverTime = 0;
  // Emission depends on movement alone: 12 particles per unit travelled, so a flight of 5 units
  // leaves about 60 and an effect at rest leaves none.
  tail->emission.rateOverDistance = 12;
  tail->shape.shape = engine::EParticleShape::Circle;
  tail->shape.radius = 0.2f;
  tail->sizeOverLifetime.enabled = true;
  tail->sizeOverLifetime.size = engine::AnimationCurve{{{0, 1}, {1, 0}}};
  tail->look.sprite = TemplateArtOrNull(STAR_FULL_ART);
  tail->SetSortingLayerName("UI");
  tail->SetSortingOrder(MenuStyle::EFFECT_ORDER);
  tailObject->SetActive(true);
  // The fields are filled after the component has been added, so nothing it runs while being added
  // can rely on them.
  auto* effect = root->AddComponent<Effect>();
  effect->objLight = light->GetGameObject();
  effect->spriteRenderer = renderer;
  effect->particleEffect = burst;
  effect->particleTail = tail;
  return effect;
}

GameObject* BuildMedalEffect(Transform* parent) {
  GameObject* root = GameObject::Create("MedalEffect", parent);
  // The returned component isn't needed here, as a template builder has to hand back the root
  // object.
  BuildEffect<menu::MedalEffect>(root, "UI/Medal/medal_habit", MEDAL_PICTURE_SCALE);
  return root;
}

GameObject* BuildStarEffect(Transform* parent) {
  GameObject* root = GameObject::Create("StarEffect", parent);
  BuildEffect<menu::StarEffect>(root, STAR_FULL_ART, STAR_PICTURE_SCALE);
  return root;
}

}  // namespace

// Stores the builder functions only; no object is made until a template is instantiated, and each
// builder then creates its objects under the parent it is given.
void RegisterMenuTemplates() {
  engine::Templates::Register(CATEGORY_ICON_TEMPLATE, BuildCategoryIcon);
  engine::Templates::Register(JIGSAW_ICON_TEMPLATE, BuildJigsawIcon);
  engine::Templates::Register(SKETCH_ICON_TEMPLATE, BuildSketchIcon);
  engine::Templates::Register(MEDAL_EFFECT_TEMPLATE, BuildMedalEffect);
  engine::Templates::Register(STAR_EFFECT_TEMPLATE, BuildStarEffect);
}

}  // namespace tulvi::game::scenes
