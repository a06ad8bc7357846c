// The splash scene: the title before a turning sunburst over the landscape with the four friends on the
// hills, and a loading bar beneath the title until the content is open. SplashManager runs the road to the
// main screen from here.
#include <array>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/common/game_data.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/startup/scenes.h"
#include "game/startup/check_internet_connect.h"
#include "game/startup/data_initializer.h"
#include "game/startup/spinner.h"
#include "game/startup/splash_manager.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* BACKGROUND = "UI/Background/bg_splash";
constexpr const char* TITLE_KO = "UI/Splash/title_ko";
constexpr const char* TITLE_EN = "UI/Splash/title_en";
constexpr const char* BAR_BACK = "UI/Loading/progress_back";
constexpr const char* BAR_FRONT = "UI/Loading/progress_front";
constexpr Vector3 TITLE_AT{0, 1.45f, 0};
constexpr const char* SUNBURST = "UI/Common/light";
constexpr float SUNBURST_SCALE = 1.65f;
constexpr float SUNBURST_ALPHA = 0.8f;
constexpr float SUNBURST_SPEED = 8;  // degrees per second

struct Friend {
  const char* name;
  Vector3 at;
  float scale;
  float frameRate;
};
// On the hills: two on the left, two on the right, the small ones in front.
constexpr std::array<Friend, 4> FRIENDS = {{
    {"moxi", {-4.55f, -1.75f, 0}, 0.82f, 2.0f},
    {"zeda", {-2.35f, -2.35f, 0}, 0.72f, 2.4f},
    {"vilo", {4.55f, -1.75f, 0}, 0.86f, 1.8f},
    {"tobtob", {2.35f, -2.4f, 0}, 0.66f, 2.8f},
}};
constexpr int FRIEND_FRAMES = 2;

// In canvas units of the reference view.
constexpr Vector2 BAR_AT{0, -150};
constexpr Vector2 BAR_SIZE{420, 44};

SpriteRenderer* AddSprite(const std::string& name, const engine::SpritePtr& sprite, Vector3 at, float scale,
                          const char* layer, int order) {
  SpriteRenderer* renderer = kit::WorldSprite(name, nullptr, sprite, layer, order);
  renderer->GetTransform()->SetPosition(at);
  renderer->GetTransform()->SetLocalScale({scale, scale, 1});
  return renderer;
}

void AddFriend(const Friend& f, int order) {
  const std::string prefix = std::string("Character/") + f.name + "/" + f.name;
  const bool facesRight = f.at.x < 0;
  std::vector<engine::SpritePtr> frames =
      TemplateFrames(prefix + (facesRight ? "_left_idle_" : "_right_idle_"), FRIEND_FRAMES);
  if (frames.empty()) return;
  SpriteRenderer* renderer = AddSprite(f.name, frames.front(), f.at, f.scale, "Default", order);
  auto clip = std::make_shared<engine::AnimationClip>("Idle");
  clip->frameRate = f.frameRate;
  clip->loop = true;
  clip->frames = std::move(frames);
  renderer->GetGameObject()->AddComponent<engine::Animator>()->SetClips({clip});
}

Image* BarImage(const std::string& name, engine::Transform* parent, const char* art) {
  Image* image = kit::Picture(kit::Stretched(name, parent), art);
  image->raycastTarget = false;
  return image;
}

}  // namespace

void BuildSplashScene(engine::Scene&) {
  GameObject::Create("DataInitializer")->AddComponent<startup::DataInitializer>();
  engine::Camera* camera = kit::MainCamera(StartupStyle::SKY);
  kit::EventSystem();

  GameObject* splash = GameObject::Create("Splash");
  // The check runs by itself when the object is created; the manager listens to it.
  splash->AddComponent<startup::CheckInternetConnect>();
  auto* manager = splash->AddComponent<startup::SplashManager>();
  manager->nextScene = common::GameData::SceneName(common::GameData::EScene::Main);
  manager->sprTitles = {TemplateArtOrNull(TITLE_KO), TemplateArtOrNull(TITLE_EN)};
  manager->bg = kit::Backdrop(BACKGROUND);
  // A pale sunburst turning slowly behind the title.
  SpriteRenderer* light =
      AddSprite("Sunburst", TemplateArtOrNull(SUNBURST), TITLE_AT, SUNBURST_SCALE, "Background", 1);
  light->SetAlpha(SUNBURST_ALPHA);
  light->GetGameObject()->AddComponent<startup::Spinner>()->degreesPerSecond = SUNBURST_SPEED;
  manager->title = AddSprite("Title", nullptr, TITLE_AT, 1.0f, "Foreground", 0);
  for (size_t i = 0; i < FRIENDS.size(); ++i) AddFriend(FRIENDS[i], static_cast<int>(i));

  RectTransform* canvas = kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});
  RectTransform* bar = kit::Centred("LoadingBar", canvas, BAR_AT, BAR_SIZE);
  auto* slider = bar->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  manager->loadingBar = slider;
  manager->loadingBarBack = BarImage("Back", bar, BAR_BACK);
  Image* front = BarImage("Fill", kit::Stretched("FillArea", bar), BAR_FRONT);
  slider->SetFillRect(static_cast<RectTransform*>(front->GetTransform()));
  manager->loadingBarFront = front;
}

}  // namespace tulvi::game::scenes
