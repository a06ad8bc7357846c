/*
 * Ties the name of each menu scene, as GameData gives it, to the function that lays it out, so the
 * scene manager can build it by name.
 */
#include "game/scenes/menu/scenes.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/common/game_data.h"
#include "game/scenes/menu/templates.h"

namespace tulvi::game::scenes {

using common::GameData;

void RegisterMenuScenes() {
  // Registered along with the scenes, so the templates are known before a builder runs.
  RegisterMenuTemplates();
  engine::SceneManager& scenes = engine::SceneManager::Main();
  // The lambdas adapt the signature: the manager passes a Scene, which the builders don't take.
  scenes.Register(GameData::SceneName(GameData::EScene::Main), [](engine::Scene&) { BuildMainScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::VSMode), [](engine::Scene&) { BuildModeScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::Category), [](engine::Scene&) { BuildCategoryScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::SubCategoryJigsaw),
                  [](engine::Scene&) { BuildSubCategoryJigsawScene(); });
  scenes.Register(GameData::SceneName(GameData::EScene::SubCategorySketch),
                  [](engine::Scene&) { BuildSubCategorySketchScene(); });
}

}  // namespace tulvi::game::scenes
