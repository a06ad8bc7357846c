#pragma once
// SystemLanguage: the engine-style name of the device's language ("Korean", "English",
// "ChineseSimplified", ...), what the bridge answers when the platform cannot tell. Off-device it is read
// from the locale variables (LC_ALL, LC_MESSAGES, LANG); a set name overrides that (tests, a settings file).
#include <optional>
#include <string>
#include <string_view>

namespace tulvi::game::native {

class SystemLanguage {
 public:
  static std::string Name();
  // Overrides Name(); nullopt goes back to the locale.
  static void SetOverride(std::optional<std::string> name);
  // The name for a locale text such as "ko_KR.UTF-8" or "zh-Hant"; "Unknown" when unrecognised.
  static std::string FromLocale(std::string_view locale);
};

}  // namespace tulvi::game::native
