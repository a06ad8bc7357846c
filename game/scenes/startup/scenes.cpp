/*
 * Pairs each start-up scene's name with the function that builds it, in the engine's main scene
 * manager.
 */
#include "game/scenes/startup/scenes.h"

#include "engine/core/scene_manager.h"

namespace tulvi::game::scenes {

void RegisterStartupScenes() {
  engine::SceneManager& scenes = engine::SceneManager::Main();
  scenes.Register(LOGO_SCENE, BuildLogoScene);
  scenes.Register(SPLASH_SCENE, BuildSplashScene);
  scenes.Register(PRIVACY_POLICY_SCENE, BuildPrivacyPolicyScene);
}

}  // namespace tulvi::game::scenes
