// Stand-ins for the game scenes that are not built yet: a plain screen naming the game, a back button, and
// a button that ends the visit the way the finished game hands over (three solved jigsaw pictures), so the
// menus' rewards can be played through.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/game_data.h"
#include "game/common/screen_effect_manager.h"
#include "game/common/screen_extension.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/scenes/menu/scene_parts.h"
#include "game/scenes/menu/scenes.h"
#include "game/scenes/menu/templates.h"
#include "game/scenes/popup/parts.h"

namespace tulvi::game::scenes {

using common::GameData;
using engine::RectTransform;

namespace {

// Pictures per jigsaw category; the stand-in solves at most what is left of the category.
constexpr int JIGSAW_PICTURES = 8;
constexpr int JIGSAW_RUN = 3;

void MoveTo(GameData::EScene scene) {
  common::Util::Instance()->MoveToScene(scene, common::Util::ELoadingType::SpriteLoading);
}

// The screen: backdrop, title, back button (the back key too) and the hand-over button.
void PlaceholderScreen(const std::string& backdrop, const std::string& title, const std::string& action,
                       std::function<void()> onBack, std::function<void()> onAction) {
  engine::Camera* camera = MenuSceneParts::CameraAndEvents();
  MenuSceneParts::Backdrop(backdrop);
  RectTransform* canvas = MenuSceneParts::Canvas(camera);
  RectTransform* panel = MenuSceneParts::At("Panel", canvas, {640, 380}, {760, 380});
  PopupParts::Picture(panel, PopupParts::PANEL);
  engine::Text* heading = MenuSceneParts::Label(PopupParts::Rect("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -50}, {680, 70}), 46, false);
  heading->SetText(title);
  engine::Text* note = MenuSceneParts::Label(PopupParts::Rect("Note", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {680, 50}), 28, false);
  note->SetText("placeholder scene");
  common::UIButton* back = MenuSceneParts::BackButton(canvas);
  back->onComplete.AddListener(back, [onBack] { onBack(); });
  if (!action.empty()) {
    engine::Text* caption = nullptr;
    common::UIButton* button =
        PopupParts::Button("BtnAction", panel, {0, -100}, {420, PopupStyle::BUTTON_HEIGHT}, PopupParts::BUTTON, action, &caption);
    button->onComplete.AddListener(button, [onAction] { onAction(); });
  }
  // The loading character that brought the child here goes away once the screen is built.
  if (common::ScreenExtension* screen = common::ScreenEffectManager::Instance()->Extension.Get()) {
    if (screen->IsLoadingSpriteActive()) screen->HideLoadingSprite(0.5f);
    if (screen->IsFadeActive()) screen->FadeOut({}, {});
  }
}

void Jigsaw() {
  GameData::JigsawSuccessCount = 0;
  PlaceholderScreen(
      "UI/Background/bg_jigsaw", "Jigsaw puzzle", "Solve 3 pictures",
      [] { MoveTo(GameData::EScene::SubCategoryJigsaw); },
      [] {
        const int solved = std::clamp(JIGSAW_PICTURES - GameData::JigsawSubIndex, 0, JIGSAW_RUN);
        GameData::JigsawSubIndex += solved;
        GameData::JigsawSuccessCount += solved;
        MoveTo(GameData::EScene::SubCategoryJigsaw);
      });
}

void SketchEnding() {
  PlaceholderScreen(
      "UI/Background/bg_ending", "Sketchbook ending", "Open the book", [] { MoveTo(GameData::EScene::SubCategorySketch); },
      [] {
        GameData::SaveNewImage = false;
        MoveTo(GameData::EScene::BookPage);
      });
}

void BookPage() {
  PlaceholderScreen(
      "UI/Background/bg_book", "Book of drawings", "", [] { MoveTo(GameData::EScene::Category); }, {});
}

}  // namespace

void RegisterPlaceholderGameScenes() {
  engine::SceneManager& scenes = engine::SceneManager::Main();
  const std::pair<GameData::EScene, void (*)()> placeholders[] = {{GameData::EScene::JigSawPuzzle, Jigsaw},
                                                                  {GameData::EScene::SketchEnding, SketchEnding},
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
