#pragma once
// LaunchOptions: the command line of tulvi-game. Load() parses it, reads the settings file it names and
// lays the command-line values over the file's, so the command line always wins.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/command_line.h"

namespace tulvi::engine {

class Settings;

enum class ELaunchAction { Run, ShowHelp, ShowVersion, Fail };

struct LaunchResult {
  ELaunchAction action = ELaunchAction::Run;
  std::string message;  // the error (Fail), the usage (ShowHelp) or the version line (ShowVersion)
};

class LaunchOptions {
 public:
  // Every option of the program (add new ones here; the README lists them).
  static const std::vector<OptionSpec>& Specs();
  static LaunchResult Load(const std::vector<std::string>& args, Settings& settings);
  static LaunchResult Load(int argc, const char* const* argv, Settings& settings);
  // "1024x768" as (1024, 768); sides from 1 to 16384.
  static std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text);
  // "tulvi 0.1.0 (1)"
  static std::string VersionText();
};

}  // namespace tulvi::engine
