/*
 * Turns the program's arguments into checked settings and a verdict on what to do next. One option
 * table drives the parsing, the usage text and part of the checks. Load parses into a separate
 * Settings object, answers help and version before reading the settings file, then merges and
 * checks the combined values. The first problem found ends the load with a message for the user.
 */
#include "engine/core/launch_options.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/build_info.h"
#include "engine/core/settings.h"
#include "engine/core/system_language.h"

namespace tulvi::engine {

// Each row gives the option's name, kind, setting key, value placeholder and help text. The rows
// with an empty setting key (settings, version, help) are read back in Load through HandledValue.
// The placeholder is more than help text: Refusal treats DIR and FILE values as paths. The table
// is built on the first call, and the reference stays valid.
const std::vector<OptionSpec>& LaunchOptions::Specs() {
  static const std::vector<OptionSpec> specs = {
      {"data-dir", EOptionKind::Value, "data_dir", "DIR",
       "folder for preferences, saved drawings, caches and the log"},
      {"settings", EOptionKind::Value, "", "FILE", "JSON settings file (command-line options override it)"},
      {"language", EOptionKind::Value, "language", "NAME", "system language, e.g. Korean, English or ko_KR"},
      {"headless", EOptionKind::Flag, "headless", "",
       "no window; run as fast as possible on the virtual clock"},
      {"seconds", EOptionKind::Value, "quit_after_seconds", "S", "quit after S seconds of game time"},
      {"log-file", EOptionKind::Value, "log_file", "FILE", "write the log here (default: DATA/tulvi.log)"},
      {"server", EOptionKind::Value, "server_url", "URL", "base address of the game server"},
      {"probe", EOptionKind::List, "probe_urls", "URL", "connectivity probe address"},
      {"assume-online", EOptionKind::Flag, "assume_online", "",
       "count the device as online whatever its network interfaces say"},
      {"resources-dir", EOptionKind::Value, "resources_dir", "DIR",
       "resource folder (default: BUILD/Resources)"},
      {"streaming-assets-dir", EOptionKind::Value, "streaming_assets_dir", "DIR",
       "streaming-assets folder (default: BUILD/StreamingAssets)"},
      {"scene", EOptionKind::Value, "first_scene", "NAME", "scene to start with"},
      {"seed", EOptionKind::Value, "random_seed", "N", "seed of the random source"},
      {"fps", EOptionKind::Value, "frame_rate", "N", "frames per second of the headless clock (default 60)"},
      {"paced", EOptionKind::Flag, "paced", "",
       "headless frames take at least their real time, so network and loading keep up on a busy machine"},
      {"screen-size", EOptionKind::Value, "screen_size", "WxH",
       "size of the window, or of the headless screen (default 1280x720)"},
      {"screenshot", EOptionKind::Value, "screenshot_file", "FILE",
       "write the last frame as PNG when quitting"},
      {"script", EOptionKind::Value, "script_file", "FILE", "play timed input steps from a text file"},
      {"touch-screen", EOptionKind::Flag, "touch_screen", "",
       "a touch-only screen, as a phone's: no mouse (mouse events are ignored), only fingers"},
      {"version", EOptionKind::Flag, "", "", "print the version and exit"},
      {"help", EOptionKind::Flag, "", "", "print this help and exit"},
  };
  return specs;
}

namespace {

bool IsWebAddress(std::string_view url) {
  // Without "://" find gives npos and substr keeps the whole text, so a bare "http" would pass as
  // a scheme; the second find below rules that out.
  std::string scheme(url.substr(0, url.find("://")));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return url.find("://") != std::string_view::npos && (scheme == "http" || scheme == "https");
}

// Why the settings cannot be run with, or empty.
std::string Refusal(const Settings& settings) {
  // An empty folder or file would quietly mean the current folder.
  for (const OptionSpec& spec : LaunchOptions::Specs()) {
    // A new path option gets the empty-value check only if its placeholder is exactly DIR or FILE.
    const bool path = spec.metavar == "DIR" || spec.metavar == "FILE";
    if (path && !spec.settingKey.empty() && settings.Has(spec.settingKey) &&
        settings.GetString(spec.settingKey).empty())
      return "--" + spec.name + " needs a " + (spec.metavar == "DIR" ? "folder" : "file") +
             ", not an empty value";
  }
  for (const std::string& url : settings.GetStringList("probe_urls")) {
    if (!IsWebAddress(url)) return "--probe needs an http or https address, not \"" + url + "\"";
  }
  if (settings.Has("screenshot_file")) {
    // Checked now, so that a long run does not end without its picture.
    const std::filesystem::path folder =
        std::filesystem::path(settings.GetString("screenshot_file")).parent_path();
    std::error_code ec;
    // A bare name such as "shot.png" has an empty parent path, meaning the current folder, and
    // needs no check. The error_code overload keeps is_directory from throwing; a folder that
    // cannot be examined counts as missing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return "--screenshot: the folder " + folder.string() + " does not exist";
  }
  return {};
}

}  // namespace

std::optional<std::pair<int, int>> LaunchOptions::ParseScreenSize(std::string_view text) {
  // The split is at the first 'x', so "1024x768x2" leaves "768x2" as the height, which fails on
  // its second 'x'.
  size_t x = text.find('x');
  if (x == std::string_view::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  auto number = [](std::string_view digits) -> int {
    // Zero stands for failure, since the range check below refuses it anyway. Five digits at most
    // keep v at 99999 or less, so it cannot overflow.
    if (digits.size() > 5) return 0;
    int v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return 0;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  int w = number(text.substr(0, x)), h = number(text.substr(x + 1));
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
  return std::pair{w, h};
}

std::string LaunchOptions::VersionText() {
  return std::string("tulvi ") + build_info::VERSION_NAME + " (" + std::to_string(build_info::VERSION_CODE) +
         ")";
}

LaunchResult LaunchOptions::Load(int argc, const char* const* argv, Settings& settings) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Load(args, settings);
}

LaunchResult LaunchOptions::Load(const std::vector<std::string>& args, Settings& settings) {
  auto fail = [](std::string message) { return LaunchResult{ELaunchAction::Fail, std::move(message)}; };
  // Kept apart from settings because the file to load is known only after parsing, and its values
  // must go in first.
  Settings fromCommandLine;
  CommandLineResult parsed = CommandLine::Parse(args, Specs(), fromCommandLine);
  if (!parsed.ok) return fail(parsed.error);
  // Help comes before version, and both before the check for stray arguments. These returns leave
  // the caller's settings untouched.
  if (parsed.HandledValue("help") == "true")
    return {ELaunchAction::ShowHelp, CommandLine::Usage("tulvi-game", Specs())};
  if (parsed.HandledValue("version") == "true") return {ELaunchAction::ShowVersion, VersionText()};
  if (!parsed.positional.empty()) return fail("unexpected argument " + parsed.positional.front());

  if (parsed.Given("settings")) {
    std::string error;
    if (!settings.LoadFile(parsed.HandledValue("settings"), &error)) return fail(error);
  }
  // From here on the checks see the merged values, so a bad frame_rate from the file is also
  // reported as --fps. A failure below leaves settings already merged.
  settings.Merge(fromCommandLine);

  // Values the program cannot run with are refused here, with the option's name.
  if (settings.Has("language") && !ParseSystemLanguage(settings.GetString("language")))
    return fail("unknown language \"" + settings.GetString("language") + "\"");
  if (settings.Has("quit_after_seconds")) {
    double s = settings.GetDouble("quit_after_seconds", -1);
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with negative numbers. The fallback of -1 lies in the refused range too, as do those of the
    // frame rate and seed checks below.
    if (!(s >= 0))
      return fail("--seconds needs a number of seconds, not \"" + settings.GetString("quit_after_seconds") +
                  "\"");
  }
  if (settings.Has("frame_rate") && settings.GetInt("frame_rate", 0) <= 0)
    return fail("--fps needs a positive whole number, not \"" + settings.GetString("frame_rate") + "\"");
  if (settings.Has("screen_size") && !ParseScreenSize(settings.GetString("screen_size")))
    return fail("--screen-size needs WIDTHxHEIGHT in pixels, such as 1024x768, not \"" +
                settings.GetString("screen_size") + "\"");
  if (settings.Has("random_seed") && settings.GetInt64("random_seed", -1) < 0)
    return fail("--seed needs a whole number of 0 or more, not \"" + settings.GetString("random_seed") +
                "\"");
  if (std::string refusal = Refusal(settings); !refusal.empty()) return fail(refusal);
  // The default result is Run with an empty message.
  return {};
}

}  // namespace tulvi::engine
