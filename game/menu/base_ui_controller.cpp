/*
 * Gives menu screens a scene-opening helper and a back button bound in Awake to a virtual handler,
 * so a subclass changes the target by overriding OnButtonBack alone. An Awake override must call
 * this one to keep the binding.
 */
#include "game/menu/base_ui_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/common/ui_button.h"

namespace tulvi::game::menu {

void BaseUIController::OpenScene(common::GameData::EScene scene) {
  const std::string& name = common::GameData::SceneName(scene);
  if (!engine::SceneManager::Main().LoadScene(name)) engine::Log::Error("cannot open scene \"{}\"", name);
}

void BaseUIController::Awake() {
  if (common::UIButton* back = btnBack.Get()) back->onComplete.AddListener(this, [this] { OnButtonBack(); });
}

void BaseUIController::OnButtonBack() {
  OpenScene(common::GameData::EScene::Main);
}

}  // namespace tulvi::game::menu
