#pragma once
// Application: the facts of this run behind one interface: system language, identifier and version,
// development-build flag, folders, screen size, quitting and opening web pages. Configure() takes them
// from the settings at start-up; until then sensible defaults apply (the locale's language, the XDG data
// folder, the build tree's folders). Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/system_language.h"

namespace tulvi::engine {

class Settings;

class Application {
 public:
  // Reads "language", "data_dir", "resources_dir", "streaming_assets_dir", "development_build" and
  // "headless" (see the README); creates the data folder. Safe to call again (tests do).
  static void Configure(const Settings& settings);

  // From the settings' "language" (or --language), else the locale.
  static ESystemLanguage SystemLanguage();
  static std::string_view SystemLanguageName();
  // "com.vornik.tulvi"
  static std::string_view Identifier();
  // Version name ("0.1.0") and version code.
  static std::string_view Version();
  static int VersionCode();
  static bool IsDevelopmentBuild();
  // Running without a window (tests, --headless).
  static bool IsHeadless();

  // Where the application keeps its files (preferences, saved drawings, caches, the log):
  // "data_dir", else $XDG_DATA_HOME/tulvi, else ~/.local/share/tulvi.
  static const std::filesystem::path& PersistentDataPath();
  // The folder of shipped bundles (the content bundle "common"): "streaming_assets_dir", else
  // <build>/StreamingAssets.
  static const std::filesystem::path& StreamingAssetsPath();
  // The resource folder: "resources_dir", else <build>/Resources.
  static const std::filesystem::path& ResourcesPath();
  // The build tree this program runs from (the folder above bin/).
  static std::filesystem::path BuildDirectory();

  // Asks the running engine to quit after the current frame.
  static void Quit();
  // Opens a web page through the platform's handler; false (and a log) when there is none or it fails.
  static bool OpenURL(std::string_view url);
  static void SetOpenUrlHandler(std::function<bool(std::string_view url)> handler);

  // Size of the screen (window) in pixels, kept up to date by the screen backend.
  static Vector2Int ScreenSize();
  static void SetScreenSize(Vector2Int size);
};

}  // namespace tulvi::engine
