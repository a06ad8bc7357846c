/*
 * Turns arguments into settings by looking each option up in the caller's table, and builds the
 * usage text from the same table. Parsing runs left to right and stores each value at once, so an
 * error leaves the earlier ones in place. Options without a setting key go into two parallel
 * vectors in the result, which HandledValue and Given search by name.
 */
#include "engine/core/command_line.h"

#include <algorithm>

#include "engine/core/settings.h"

namespace tulvi::engine {

std::string CommandLineResult::HandledValue(std::string_view name) const {
  // Searching from the back lets a repeated option's last value win. The index is tested before it
  // is decremented, so an empty vector ends the loop without wrapping.
  for (size_t i = handled.size(); i-- > 0;)
    if (handled[i] == name) return handledValues[i];
  return {};
}

bool CommandLineResult::Given(std::string_view name) const {
  return std::find(handled.begin(), handled.end(), name) != handled.end();
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, const std::vector<OptionSpec>& specs,
                                     Settings& settings) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args, specs, settings);
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args,
                                     const std::vector<OptionSpec>& specs, Settings& settings) {
  CommandLineResult result;
  // Returns a copy of the result that still carries the handled and positional entries gathered
  // before the error.
  auto fail = [&](std::string message) {
    result.ok = false;
    result.error = std::move(message);
    return result;
  };
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The first bare "--" is dropped and makes everything after it positional, even "--x" or a
    // second "--". Single-dash arguments such as "-v" are positional too.
    if (optionsEnded || !arg.starts_with("--") || arg == "--") {
      if (arg == "--" && !optionsEnded) {
        optionsEnded = true;
      } else {
        result.positional.push_back(arg);
      }
      continue;
    }
    std::string name = arg.substr(2);
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so "--probe=a=b" gives "a=b". "--name=" gives an empty inline
    // value, which still keeps the next argument from being consumed.
    if (size_t eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
    if (spec == specs.end()) return fail("unknown option --" + name);

    std::string value;
    // A flag never takes the next argument: in "--headless false" the word "false" becomes
    // positional.
    if (spec->kind == EOptionKind::Flag) {
      value = inlineValue.value_or("true");
      if (value != "true" && value != "false") return fail("--" + name + " takes no value (or =true/=false)");
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Taken whatever it begins with, so "-3" can be a value; the increment keeps the loop from
      // reading it again.
      value = args[++i];
    } else {
      return fail("--" + name + " needs a value (" + (spec->metavar.empty() ? "VALUE" : spec->metavar) + ")");
    }

    if (spec->settingKey.empty()) {
      result.handled.push_back(name);
      result.handledValues.push_back(value);
    } else if (spec->kind == EOptionKind::Flag) {
      settings.SetBool(spec->settingKey, value == "true");
    } else if (spec->kind == EOptionKind::List) {
      settings.Append(spec->settingKey, value);
    } else {
      settings.SetString(spec->settingKey, value);
    }
  }
  return result;
}

std::string CommandLine::Usage(std::string_view program, const std::vector<OptionSpec>& specs) {
  std::string out = "usage: " + std::string(program) + " [options]\n\noptions:\n";
  size_t width = 0;
  std::vector<std::string> heads;
  for (const OptionSpec& s : specs) {
    std::string head = "  --" + s.name;
    if (s.kind != EOptionKind::Flag) head += " " + (s.metavar.empty() ? std::string("VALUE") : s.metavar);
    width = std::max(width, head.size());
    heads.push_back(std::move(head));
  }
  for (size_t i = 0; i < specs.size(); ++i) {
    // With a longest head of 14, a head of 10 gets 6 spaces, so all help texts start in the same
    // column.
    out += heads[i] + std::string(width - heads[i].size() + 2, ' ') + specs[i].help;
    if (specs[i].kind == EOptionKind::List) out += " (repeatable)";
    out += "\n";
  }
  return out;
}

}  // namespace tulvi::engine
