// tulvi-game: reads the command line and the settings file, boots the engine and runs the frame loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "app/desktop_window.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/launch_options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/script_player.h"
#include "engine/input/sdl_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/screen_renderer.h"
#include "game/game_setup.h"

using namespace tulvi::engine;

namespace {

constexpr auto REAL_FRAME = std::chrono::microseconds(16667);
// The preference store, in the persistent data folder.
constexpr const char* PLAYER_PREFS_FILE = "player_prefs.db";

void StartLog(const Settings& settings) {
  std::filesystem::path file = settings.Has("log_file")
                                   ? std::filesystem::path(settings.GetString("log_file"))
                                   : Application::PersistentDataPath() / "tulvi.log";
  Log::OpenFile(file);
  Log::Info("{} starting (language {}, data {}, log {})", LaunchOptions::VersionText(),
            Application::SystemLanguageName(), Application::PersistentDataPath().string(), file.string());
}

void SeedRandom(const Settings& settings) {
  uint32_t seed = settings.Has("random_seed") ? static_cast<uint32_t>(settings.GetInt64("random_seed"))
                                              : std::random_device{}();
  Random::InitState(seed);
  Log::Info("random seed {}", seed);
}

}  // namespace

int main(int argc, char** argv) {
  Settings& settings = Settings::Global();
  LaunchResult launch = LaunchOptions::Load(argc, argv, settings);
  switch (launch.action) {
    case ELaunchAction::ShowHelp:
    case ELaunchAction::ShowVersion:
      std::printf("%s\n", launch.message.c_str());
      return 0;
    case ELaunchAction::Fail:
      std::fprintf(stderr, "tulvi-game: %s (see --help)\n", launch.message.c_str());
      return 2;
    case ELaunchAction::Run:
      break;
  }

  // A script with a bad line stops the program before anything runs.
  std::optional<InputScript> script;
  if (settings.Has("script_file")) {
    ScriptError error;
    script = InputScript::LoadFile(settings.GetString("script_file"), &error);
    if (!script) {
      std::fprintf(stderr, "tulvi-game: script %s: %s\n", settings.GetString("script_file").c_str(),
                   error.Message().c_str());
      return 2;
    }
  }

  Application::Configure(settings);
  StartLog(settings);
  SeedRandom(settings);
  PlayerPrefs::OpenShared(Application::PersistentDataPath() / PLAYER_PREFS_FILE);

  // --headless runs on the virtual clock as fast as the machine allows; a window (or a failed attempt
  // at one) runs on the real clock.
  bool headless = Application::IsHeadless();
  auto size = LaunchOptions::ParseScreenSize(settings.GetString("screen_size", "1280x720")).value();
  tulvi::app::DesktopWindow window;
  if (!headless) window.Open("Tulvi", size.first, size.second);
  std::unique_ptr<IClock> clock;
  const bool paced = headless && settings.GetBool("paced", false);
  const auto pacedFrame =
      std::chrono::microseconds(1'000'000 / std::max(1, settings.GetInt("frame_rate", 60)));
  if (headless) {
    clock = std::make_unique<VirtualClock>(settings.GetInt("frame_rate", 60));
  } else {
    clock = std::make_unique<RealClock>();
  }

  Engine engine(std::move(clock));
  // Staged preference writes are committed when the app goes to the background, where it may be killed.
  engine.applicationPause.AddListener([](bool paused) {
    if (paused) PlayerPrefs::Shared().Save();
  });
  InputSystem& input = InputSystem::Install(engine);
  input.SetTouchScreen(settings.GetBool("touch_screen", false));
  // Sound through the device when there is a window; headless runs (and machines without a device, after
  // one warning) play silently on the same clock.
  AudioSystem::Install(engine, {.useDevice = window.IsOpen()});
  // The screen: the window's renderer, else the software renderer on a memory surface (screenshots
  // work either way). The engine owns it and drops it before the window closes.
  std::unique_ptr<ScreenRenderer> screen =
      window.IsOpen() ? ScreenRenderer::CreateOrNull(window.Renderer())
                      : ScreenRenderer::CreateHeadlessOrNull({size.first, size.second});
  ScreenRenderer* screenPtr = screen.get();
  if (screen) {
    // Pointer positions follow the drawing surface: SDL reports them in the logical size once one is set.
    // (The size itself reaches the input system through the application facts.)
    screen->SetSizeListener([](Vector2Int drawSize, bool logical) {
      SetSdlPointerSpace(logical ? drawSize : Vector2Int{0, 0});
    });
    engine.AddSystem(std::move(screen), {EFramePhase::FrameStart, EFramePhase::Render});
  }
  if (window.IsOpen()) UseSdlTextInput(input);
  if (script) {
    ScriptPlayer::Install(engine, std::move(*script), [screenPtr](const std::string& file) {
      return screenPtr && screenPtr->SaveScreenshot(file);
    });
  }
  tulvi::game::RegisterGame(engine);

  std::string firstScene = settings.GetString("first_scene", tulvi::game::FirstScene());
  if (!engine.Scenes().IsRegistered(firstScene)) {
    std::fprintf(stderr, "tulvi-game: --scene: there is no scene \"%s\" (see --help)\n", firstScene.c_str());
    return 2;
  }
  if (!engine.Scenes().LoadScene(firstScene)) return 1;

  double quitAfter = settings.GetDouble("quit_after_seconds", -1);
  while (!engine.IsQuitRequested()) {
    auto frameStart = std::chrono::steady_clock::now();
    if (window.IsOpen()) {
      window.PumpEvents(engine);
      if (engine.IsApplicationPaused()) {
        window.WaitForEvents(100);
        continue;
      }
    }
    engine.Step();
    if (quitAfter >= 0 && Time::GameTime() + 1e-9 >= quitAfter) engine.Quit();
    // On the real clock, frames are paced to 60 per second when presenting does not wait for the display.
    // A paced headless run keeps its virtual clock but lets no frame pass faster than real time, so that
    // scripted runs see the network and the loading at the pace a device would.
    if (!headless) {
      std::this_thread::sleep_until(frameStart + REAL_FRAME);
    } else if (paced) {
      std::this_thread::sleep_until(frameStart + pacedFrame);
    }
  }
  Log::Info("quitting after {} frames, {:.2f} s of game time", Time::FrameCount(), Time::GameTime());
  int status = 0;
  if (settings.Has("screenshot_file")) {
    if (!screenPtr || !screenPtr->SaveScreenshot(settings.GetString("screenshot_file"))) status = 1;
  }
  engine.Shutdown();
  PlayerPrefs::CloseShared();
  window.Close();
  Log::CloseFiles();
  return status;
}
