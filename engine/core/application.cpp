/*
 * Keeps one process-wide record of run facts behind the static Application methods. Configure
 * fills it from the settings; if a getter for the language, headless flag or folders comes first,
 * EnsureDefaults fills it instead, and a later Configure replaces those values. The URL handler
 * and screen size share the record but not that step, so they may be set before or after Configure
 * and survive it. Version facts come straight from build_info, while the development flag is kept
 * by Log.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/build_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

namespace tulvi::engine {
namespace {

struct Facts {
  bool configured = false;
  ESystemLanguage language = ESystemLanguage::English;
  bool headless = false;
  std::filesystem::path dataPath, streamingPath, resourcesPath;
  std::function<bool(std::string_view)> openUrl;
  Vector2Int screen{1280, 720};
};

// Built on first call, so code that runs during another unit's static initialisation still finds a
// constructed record.
Facts& State() {
  static Facts facts;
  return facts;
}

std::filesystem::path DefaultDataPath() {
  // A variable that is set but empty counts as unset: with XDG_DATA_HOME="" and HOME=/home/u the
  // result is /home/u/.local/share/tulvi, not a path relative to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "tulvi";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "tulvi";
  return std::filesystem::current_path() / "tulvi-data";
}

void EnsureDefaults() {
  Facts& f = State();
  // Configure sets the same flag, so defaults cannot overwrite configured values. Unlike
  // Configure, this path creates no folder.
  if (f.configured) return;
  f.configured = true;
  f.language = LanguageFromEnvironment();
  f.dataPath = DefaultDataPath();
  f.streamingPath = Application::BuildDirectory() / "StreamingAssets";
  f.resourcesPath = Application::BuildDirectory() / "Resources";
}

}  // namespace

void Application::Configure(const Settings& settings) {
  Facts& f = State();
  f.configured = true;
  // The locale's language goes in first, so a name that fails to parse below leaves a usable
  // value.
  f.language = LanguageFromEnvironment();
  if (settings.Has("language")) {
    std::string name = settings.GetString("language");
    if (auto parsed = ParseSystemLanguage(name)) {
      f.language = *parsed;
    } else {
      Log::Warning("unknown language \"{}\"; the system's ({}) is used", name,
                   tulvi::engine::SystemLanguageName(f.language));
    }
  }
  f.headless = settings.GetBool("headless", false);
  f.dataPath =
      settings.Has("data_dir") ? std::filesystem::path(settings.GetString("data_dir")) : DefaultDataPath();
  f.streamingPath = settings.Has("streaming_assets_dir")
                        ? std::filesystem::path(settings.GetString("streaming_assets_dir"))
                        : BuildDirectory() / "StreamingAssets";
  f.resourcesPath = settings.Has("resources_dir") ? std::filesystem::path(settings.GetString("resources_dir"))
                                                  : BuildDirectory() / "Resources";
  Log::SetDevelopmentBuild(settings.GetBool("development_build", build_info::DEVELOPMENT_BUILD_DEFAULT));
  // The error_code overload reports failure without throwing; start-up goes on with dataPath set
  // even when the folder could not be made.
  std::error_code ec;
  std::filesystem::create_directories(f.dataPath, ec);
  if (ec) Log::Error("cannot create the data folder {}: {}", f.dataPath.string(), ec.message());
}

ESystemLanguage Application::SystemLanguage() {
  EnsureDefaults();
  return State().language;
}

std::string_view Application::SystemLanguageName() {
  return tulvi::engine::SystemLanguageName(SystemLanguage());
}

std::string_view Application::Identifier() {
  return build_info::APP_ID;
}
std::string_view Application::Version() {
  return build_info::VERSION_NAME;
}
int Application::VersionCode() {
  return build_info::VERSION_CODE;
}
bool Application::IsDevelopmentBuild() {
  return Log::IsDevelopmentBuild();
}

bool Application::IsHeadless() {
  EnsureDefaults();
  return State().headless;
}

// The reference points into the shared record, so a later Configure changes what the caller sees
// through it.
const std::filesystem::path& Application::PersistentDataPath() {
  EnsureDefaults();
  return State().dataPath;
}

const std::filesystem::path& Application::StreamingAssetsPath() {
  EnsureDefaults();
  return State().streamingPath;
}

const std::filesystem::path& Application::ResourcesPath() {
  EnsureDefaults();
  return State().resourcesPath;
}

std::filesystem::path Application::BuildDirectory() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // An executable at /opt/t/bin/app gives /opt/t. One outside a bin folder, or a link that cannot
  // be read, falls back to the directory compiled in.
  if (!ec && exe.parent_path().filename() == "bin") return exe.parent_path().parent_path();
  return build_info::BUILD_DIR;
}

void Application::Quit() {
  if (Engine* engine = Engine::Current()) engine->Quit();
}

bool Application::OpenURL(std::string_view url) {
  if (url.empty()) return false;
  Facts& f = State();
  if (!f.openUrl) {
    Log::Info("OpenURL {} (no handler on this platform)", url);
    return false;
  }
  if (!f.openUrl(url)) {
    Log::Warning("OpenURL {} failed", url);
    return false;
  }
  return true;
}

void Application::SetOpenUrlHandler(std::function<bool(std::string_view)> handler) {
  State().openUrl = std::move(handler);
}

Vector2Int Application::ScreenSize() {
  return State().screen;
}
void Application::SetScreenSize(Vector2Int size) {
  State().screen = size;
}

}  // namespace tulvi::engine
