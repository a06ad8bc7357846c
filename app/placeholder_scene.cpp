#include "app/placeholder_scene.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"

namespace tulvi::app {

using namespace tulvi::engine;

namespace {

constexpr float DEG = 3.14159265f / 180.0f;
const Color PALETTE[] = {
    {0.98f, 0.75f, 0.31f}, {0.95f, 0.45f, 0.42f}, {0.55f, 0.80f, 0.55f}, {0.55f, 0.70f, 0.95f}};

// A round dot with a soft edge, so the sprites read as sprites and not as rectangles.
SpritePtr DotSprite() {
  constexpr int SIZE = 64;
  auto tex = std::make_shared<Texture2D>(SIZE, SIZE);
  tex->name = "dot";
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      float dx = x + 0.5f - SIZE / 2.0f, dy = y + 0.5f - SIZE / 2.0f;
      float a = std::clamp(SIZE / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      tex->SetPixel(x, y, {255, 255, 255, Color32::ToByte(a)});
    }
  }
  tex->Apply();
  return Sprite::Create(tex);
}

SpritePtr SquareSprite() {
  auto tex = std::make_shared<Texture2D>(100, 100, Color32{255, 255, 255, 255});
  tex->name = "square";
  return Sprite::Create(tex);
}

SpriteRenderer* AddSprite(GameObject* go, const SpritePtr& sprite, Color color, int order) {
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(sprite);
  r->SetColor(color);
  r->SetSortingOrder(order);
  return r;
}

}  // namespace

void ColorCycler::Start() {
  StartCoroutine(CCycleColors());
}

Task ColorCycler::CCycleColors() {
  int index = GetTransform()->GetSiblingIndex();
  while (true) {
    if (auto* r = GetComponent<SpriteRenderer>()) r->SetColor(PALETTE[index++ % 4]);
    co_await WaitForSeconds(1.0f);
  }
}

void Orbiter::Update() {
  float angle = (phaseDegrees + degreesPerSecond * static_cast<float>(Time::GameTime())) * DEG;
  GetTransform()->SetLocalPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
  GetTransform()->SetLocalEulerAngles({0, 0, angle / DEG * 2});
}

void RegisterPlaceholderScene() {
  SceneManager::Main().Register(PLACEHOLDER_SCENE, [](Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;
    camera->backgroundColor = {0x2b / 255.0f, 0x4c / 255.0f, 0x6f / 255.0f, 1};  // dusk blue

    SpritePtr dot = DotSprite(), square = SquareSprite();
    GameObject* sun = GameObject::Create("Sun");
    AddSprite(sun, dot, {1.0f, 0.9f, 0.6f, 1}, 0)->GetTransform()->SetLocalScale({1.6f, 1.6f, 1});

    GameObject* root = GameObject::Create("Shapes");
    for (int i = 0; i < 4; ++i) {
      GameObject* shape = GameObject::Create("Shape" + std::to_string(i), root->GetTransform());
      auto* orbiter = shape->AddComponent<Orbiter>();
      orbiter->radius = 1.2f + 0.6f * i;
      orbiter->degreesPerSecond = 40.0f + 25.0f * i;
      orbiter->phaseDegrees = 90.0f * i;
      float size = 0.8f - 0.12f * i;
      AddSprite(shape, square, PALETTE[i], 1 + i)->GetTransform()->SetLocalScale({size, size, 1});
      shape->AddComponent<ColorCycler>();
    }

    // A card and its badge sort together: the badge's high order does not lift it above the next card.
    for (int i = 0; i < 2; ++i) {
      GameObject* card = GameObject::Create("Card" + std::to_string(i));
      card->GetTransform()->SetPosition({4.6f + 0.5f * i, -2.4f + 0.3f * i, 0});
      card->AddComponent<SortingGroup>()->SetSortingOrder(10 + i);
      AddSprite(card, square, i == 0 ? Color{0.95f, 0.95f, 0.9f, 1} : Color{0.8f, 0.9f, 1, 1}, 0);
      GameObject* badge = GameObject::Create("Badge", card->GetTransform());
      badge->GetTransform()->SetLocalPosition({0.35f, 0.35f, 0});
      badge->GetTransform()->SetLocalScale({0.4f, 0.4f, 1});
      AddSprite(badge, dot, {0.9f, 0.3f, 0.3f, 1}, 100);
    }
  });
}

}  // namespace tulvi::app
