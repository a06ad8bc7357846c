// The intro scene: the maker's logo. On a device the native intro video plays over it; on the desktop
// DesktopIntro animates it: the four friends pop up in a row over a ledge, the wordmark bounces in beneath
// them, and a cream cover fades in just before the splash follows.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/template_art.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/startup/scenes.h"
#include "game/startup/data_initializer.h"
#include "game/startup/desktop_intro.h"
#include "game/startup/logo_manager.h"

namespace tulvi::game::scenes {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr std::array<const char*, 4> FACES = {"Character/moxi/moxi_face", "Character/zeda/zeda_face",
                                              "Character/vilo/vilo_face", "Character/tobtob/tobtob_face"};
constexpr float FACE_SIZE = 170;
constexpr float FACE_GAP = 196;
constexpr float FACE_ROW_Y = 80;
constexpr const char* WORDMARK = "vornik";
constexpr int WORDMARK_SIZE = 112;
constexpr float WORDMARK_Y = -130;
constexpr const char* TAGLINE = "play · learn · smile";
constexpr int TAGLINE_SIZE = 30;
constexpr float TAGLINE_Y = -225;

constexpr float LEDGE_HEIGHT = 56;

}  // namespace

void BuildLogoScene(engine::Scene&) {
  GameObject::Create("DataInitializer")->AddComponent<startup::DataInitializer>();
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  RectTransform* root = kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});

  GameObject* logo = kit::Root("Logo", root);
  auto* manager = logo->AddComponent<startup::LogoManager>();
  manager->nextScene = SPLASH_SCENE;
  auto* intro = logo->AddComponent<startup::DesktopIntro>();

  std::vector<engine::Ref<engine::Transform>> faces;
  for (size_t i = 0; i < FACES.size(); ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * FACE_GAP;
    RectTransform* face = kit::Centred("Face" + std::to_string(i), logo->GetTransform(), {x, FACE_ROW_Y},
                                       {FACE_SIZE, FACE_SIZE});
    kit::Art(face, TemplateArtOrNull(FACES[i]));
    faces.emplace_back(face);
  }
  // The ledge the friends peek over, in front of them; it pops up first.
  RectTransform* ledge = kit::Centred("Ledge", logo->GetTransform(),
                                      {0, FACE_ROW_Y - FACE_SIZE * 0.5f - LEDGE_HEIGHT * 0.5f + 16},
                                      {FACE_GAP * 4 + 40, LEDGE_HEIGHT});
  kit::Picture(ledge, kit::BUTTON_ART)->raycastTarget = false;
  intro->faces.emplace_back(ledge);
  intro->faces.insert(intro->faces.end(), faces.begin(), faces.end());
  intro->wordmark = kit::OutlinedLabel("Wordmark", logo->GetTransform(), WORDMARK, WORDMARK_SIZE,
                                       kit::SUNSHINE, 7, {0, WORDMARK_Y}, {700, 150});
  RectTransform* tagline =
      kit::Centred("Tagline", intro->wordmark.Get(), {0, TAGLINE_Y - WORDMARK_Y}, {700, 50});
  kit::Label(tagline, TAGLINE, {.fontSize = TAGLINE_SIZE, .color = StartupStyle::ORANGE, .bold = true});

  // The cover over everything, faded in at the end of the intro.
  GameObject* cover = kit::Root("Cover", root);
  Image* coverImage = cover->AddComponent<Image>();
  coverImage->SetColor(kit::CREAM);
  coverImage->raycastTarget = false;
  auto* coverGroup = cover->AddComponent<engine::CanvasGroup>();
  coverGroup->alpha = 0;
  intro->cover = coverGroup;
}

}  // namespace tulvi::game::scenes
