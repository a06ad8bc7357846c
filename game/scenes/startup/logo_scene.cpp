// The intro scene: the maker's logo. On a device the native intro video plays over it; on the desktop
// DesktopIntro animates it: the four friends pop up in a row over a ledge, the wordmark bounces in beneath
// them, and a cream cover fades in just before the splash follows.
#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/popup/parts.h"
#include "game/scenes/startup/scene_parts.h"
#include "game/scenes/startup/scenes.h"
#include "game/scenes/kit/template_art.h"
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
  engine::Camera* camera = StartupSceneParts::MainCamera(StartupStyle::CREAM);
  StartupSceneParts::EventSystem();
  engine::Canvas* canvas = StartupSceneParts::Canvas("Canvas", camera, 0);
  engine::Transform* root = canvas->GetTransform();

  GameObject* logo = GameObject::Create("Logo", root);
  logo->AddComponent<RectTransform>()->Stretch();
  auto* manager = logo->AddComponent<startup::LogoManager>();
  manager->nextScene = SPLASH_SCENE;
  auto* intro = logo->AddComponent<startup::DesktopIntro>();

  std::vector<engine::Ref<engine::Transform>> faces;
  for (size_t i = 0; i < FACES.size(); ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * FACE_GAP;
    RectTransform* face = StartupSceneParts::Rect("Face" + std::to_string(i), logo->GetTransform(),
                                                  {x, FACE_ROW_Y}, {FACE_SIZE, FACE_SIZE});
    Image* image = face->GetGameObject()->AddComponent<Image>();
    image->SetSprite(TemplateArtOrNull(FACES[i]));
    image->raycastTarget = false;
    faces.emplace_back(face);
  }
  // The ledge the friends peek over, in front of them; it pops up first.
  RectTransform* ledge = StartupSceneParts::Rect(
      "Ledge", logo->GetTransform(), {0, FACE_ROW_Y - FACE_SIZE * 0.5f - LEDGE_HEIGHT * 0.5f + 16},
      {FACE_GAP * 4 + 40, LEDGE_HEIGHT});
  Image* ledgeImage = PopupParts::Picture(ledge, PopupParts::BUTTON);
  ledgeImage->raycastTarget = false;
  intro->faces.emplace_back(ledge);
  intro->faces.insert(intro->faces.end(), faces.begin(), faces.end());
  intro->wordmark =
      StartupSceneParts::OutlinedLabel("Wordmark", logo->GetTransform(), WORDMARK, WORDMARK_SIZE,
                                       StartupStyle::SUNSHINE, 7, {0, WORDMARK_Y}, {700, 150});
  RectTransform* tagline =
      StartupSceneParts::Rect("Tagline", intro->wordmark.Get(), {0, TAGLINE_Y - WORDMARK_Y}, {700, 50});
  auto* taglineText = tagline->GetGameObject()->AddComponent<engine::Text>();
  taglineText->SetFontSize(TAGLINE_SIZE);
  taglineText->fontStyle = engine::Text::EFontStyle::Bold;
  taglineText->alignment = engine::ETextAnchor::MiddleCenter;
  taglineText->raycastTarget = false;
  taglineText->SetColor(StartupStyle::ORANGE);
  taglineText->SetText(TAGLINE);

  // The cover over everything, faded in at the end of the intro.
  GameObject* cover = GameObject::Create("Cover", root);
  cover->AddComponent<RectTransform>()->Stretch();
  Image* coverImage = cover->AddComponent<Image>();
  coverImage->SetColor(StartupStyle::CREAM);
  coverImage->raycastTarget = false;
  auto* coverGroup = cover->AddComponent<engine::CanvasGroup>();
  coverGroup->alpha = 0;
  intro->cover = coverGroup;
}

}  // namespace tulvi::game::scenes
