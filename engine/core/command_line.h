#pragma once
// CommandLine: parses "--name value", "--name=value" and flags into Settings keys from a table of options.
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class Settings;

enum class EOptionKind {
  Flag,   // --headless (stored as true; --headless=false also works)
  Value,  // --seconds 3 (stored as text; typed reads convert)
  List,   // --probe URL, repeatable (each adds an item)
};

struct OptionSpec {
  std::string name;  // without the dashes: "data-dir"
  EOptionKind kind = EOptionKind::Value;
  std::string settingKey;  // where the value goes: "data_dir"; empty for options the caller handles
  std::string metavar;     // "DIR", shown in the usage text
  std::string help;        // one line
};

struct CommandLineResult {
  bool ok = true;
  std::string error;                       // what was wrong, when !ok
  std::vector<std::string> handled;        // options without a setting key that were given, in order
  std::vector<std::string> handledValues;  // their values ("" for flags)
  std::vector<std::string> positional;     // arguments that are not options

  // The last value given for a handled option, or empty.
  std::string HandledValue(std::string_view name) const;
  bool Given(std::string_view name) const;
};

class CommandLine {
 public:
  // Parses args (without the program name) against specs into settings. Unknown options and missing
  // values fail with an error naming the option; settings then hold what was parsed before it.
  static CommandLineResult Parse(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                 Settings& settings);
  static CommandLineResult Parse(int argc, const char* const* argv, const std::vector<OptionSpec>& specs,
                                 Settings& settings);
  // "usage: program [options]" and one line per option.
  static std::string Usage(std::string_view program, const std::vector<OptionSpec>& specs);
};

}  // namespace tulvi::engine
