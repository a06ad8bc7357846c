/*
 * Saves the preferences before asking the engine to stop, so that staged changes are not left
 * uncommitted at exit.
 */
#include "game/startup/application_exit.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/player_prefs.h"

namespace tulvi::game::startup {

void ApplicationExit::Quit() {
  engine::Log::Info("quitting the application");
  engine::PlayerPrefs::Shared().Save();
  engine::Application::Quit();
}

}  // namespace tulvi::game::startup
