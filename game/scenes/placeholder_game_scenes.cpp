// Stand-ins for the game scenes that are not built yet: the game's name with the child's character and a
// friendly "coming soon", a back button, and a button that ends the visit the way the finished game hands
// over (from the ending to the book), so the menus' rewards can be played through.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/sprite_character.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/localize/localize_resource_manager.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/menu/scenes.h"
#include "game/scenes/menu/templates.h"

namespace tulvi::game::scenes {

using common::GameData;
using engine::RectTransform;

namespace {

constexpr const char* COMING_SOON_KEY = "coming_soon";
constexpr const char* CONFIRM_KEY = "confirm";

void MoveTo(GameData::EScene scene) {
  common::Util::Instance()->MoveToScene(scene, common::Util::ELoadingType::SpriteLoading);
}

std::string Text(const char* key) {
  return localize::LocalizeResourceManager::Instance()->GetStringByKey(key);
}

// The child's own character, as the popups show it.
engine::SpritePtr CharacterPicture() {
  const int index = std::clamp(GameData::GetCharacterIndex(), 0, GameData::CHARACTER_COUNT - 1);
  if (!GameData::SpriteCharacterData[index]) common::Util::Instance()->SetCharacterData();
  const auto& character = GameData::SpriteCharacterData[index];
  return character ? character->sprPopup : nullptr;
}

// The screen: backdrop, the game's name, the character with "coming soon", back button (the back key too)
// and the hand-over button.
void PlaceholderScreen(const std::string& backdrop, const char* titleKey, bool handOver,
                       std::function<void()> onBack, std::function<void()> onAction) {
  engine::Camera* camera = kit::MainCamera(kit::CREAM);
  kit::EventSystem();
  kit::Backdrop(backdrop);
  RectTransform* canvas =
      kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI", .order = MenuStyle::CANVAS_ORDER});
  RectTransform* panel = kit::FromTopLeft("Panel", canvas, {640, 380}, {760, 440});
  kit::Picture(panel, kit::PANEL_ART);
  kit::Label(kit::Rect("Title", panel, kit::TOP, kit::TOP, {0, -50}, {680, 70}), Text(titleKey), MenuLabel(46));
  engine::Image* character = kit::Art(kit::Centred("Character", panel, {-230, 30}, {140, 140}), CharacterPicture());
  character->preserveAspect = true;
  kit::Label(kit::Centred("Note", panel, {80, 30}, {440, 60}), Text(COMING_SOON_KEY), MenuLabel(40));
  common::UIButton* back = BuildBackButton(canvas);
  back->onComplete.AddListener(back, [onBack] { onBack(); });
  if (handOver) {
    common::UIButton* button =
        kit::CaptionButton("BtnAction", panel, {0, -100}, {420, kit::BUTTON_HEIGHT}, kit::BUTTON_ART, Text(CONFIRM_KEY));
    button->onComplete.AddListener(button, [onAction] { onAction(); });
  }
  // The loading character that brought the child here goes away once the screen is built.
  if (common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get()) {
    if (screen->IsLoadingSpriteActive()) screen->HideLoadingSprite(0.5f);
    if (screen->IsFadeActive()) screen->FadeOut({}, {});
  }
}

void SketchEnding() {
  PlaceholderScreen(
      "UI/Background/bg_ending", "sketchbook", true, [] { MoveTo(GameData::EScene::SubCategorySketch); },
      [] {
        GameData::SaveNewImage = false;
        MoveTo(GameData::EScene::BookPage);
      });
}

void BookPage() {
  PlaceholderScreen(
      "UI/Background/bg_book", "sketchbook", false, [] { MoveTo(GameData::EScene::Category); }, {});
}

}  // namespace

void RegisterPlaceholderGameScenes() {
  engine::SceneManager& scenes = engine::SceneManager::Main();
  const std::pair<GameData::EScene, void (*)()> placeholders[] = {{GameData::EScene::SketchEnding, SketchEnding},
                                                                  {GameData::EScene::BookPage, BookPage}};
  for (const auto& [scene, builder] : placeholders) {
    const std::string& name = GameData::SceneName(scene);
    // A copy, not the binding itself: clang 14 cannot capture structured bindings.
    if (!scenes.IsRegistered(name)) scenes.Register(name, [build = builder](engine::Scene&) { build(); });
  }
}

void RegisterMenuScenes() {
  RegisterMenuTemplates();
  engine::SceneManager& scenes = engine::SceneManager::Main();
  scenes.Register(GameData::SceneName(GameData::EScene::Main), [](engine::Scene&) { BuildMainScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::VSMode), [](engine::Scene&) { BuildModeScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::Category), [](engine::Scene&) { BuildCategoryScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::SubCategoryJigsaw),
                  [](engine::Scene&) { BuildSubCategoryJigsawScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::SubCategorySketch),
                  [](engine::Scene&) { BuildSubCategorySketchScene(); });
}

}  // namespace tulvi::game::scenes
