#pragma once
// LaunchOptions: the command line of tulvi-game. Load() parses it, reads the settings file it names and
// lays the command-line values over the file's, so the command line always wins.
#include <string>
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
  // "tulvi 0.1.0 (1)"
  static std::string VersionText();
};

}  // namespace tulvi::engine
