#include "app/placeholder_scene.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace tulvi::app {

using namespace tulvi::engine;

namespace {
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr float DEG = 3.14159265f / 180.0f;
const Color PALETTE[] = {
    {0.98f, 0.75f, 0.31f}, {0.95f, 0.45f, 0.42f}, {0.55f, 0.80f, 0.55f}, {0.55f, 0.70f, 0.95f}};
}  // namespace

void PlaceholderShape::Start() {
  StartCoroutine(CCycleColors());
}

Task PlaceholderShape::CCycleColors() {
  int index = static_cast<int>(GetTransform()->GetSiblingIndex());
  while (true) {
    color = PALETTE[index++ % 4];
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
    GameObject* root = GameObject::Create("Shapes");
    for (int i = 0; i < 4; ++i) {
      GameObject* shape = GameObject::Create("Shape" + std::to_string(i), root->GetTransform());
      auto* orbiter = shape->AddComponent<Orbiter>();
      orbiter->radius = 1.2f + 0.6f * i;
      orbiter->degreesPerSecond = 40.0f + 25.0f * i;
      orbiter->phaseDegrees = 90.0f * i;
      shape->AddComponent<PlaceholderShape>()->size = 0.8f - 0.12f * i;
    }
  });
}

void DrawPlaceholders(SDL_Renderer* renderer, Vector2Int outputSize) {
  SDL_SetRenderDrawColor(renderer, 0x2b, 0x4c, 0x6f, 0xff);  // dusk blue
  SDL_RenderClear(renderer);
  float cx = outputSize.x * 0.5f, cy = outputSize.y * 0.5f;
  float scale = outputSize.y / 720.0f;  // the 1280x720 reference view
  for (PlaceholderShape* shape : GameObject::FindObjectsOfType<PlaceholderShape>()) {
    Transform* t = shape->GetTransform();
    SDL_Color c{static_cast<Uint8>(shape->color.r * 255), static_cast<Uint8>(shape->color.g * 255),
                static_cast<Uint8>(shape->color.b * 255), 255};
    SDL_Vertex v[4];
    const Vector2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
      Vector3 world = t->TransformPoint(Vector3(corners[i] * shape->size, 0));
      v[i].position = {cx + world.x * PIXELS_PER_UNIT * scale, cy - world.y * PIXELS_PER_UNIT * scale};
      v[i].color = c;
      v[i].tex_coord = {0, 0};
    }
    const int indices[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
  }
  SDL_RenderPresent(renderer);
}

}  // namespace tulvi::app
