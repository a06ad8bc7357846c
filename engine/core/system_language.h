#pragma once
// The device's system language, named as the engine names it ("Korean", "English", "ChineseSimplified").
#include <optional>
#include <string>
#include <string_view>

namespace tulvi::engine {

enum class ESystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

// "Korean", "ChineseSimplified", ...
std::string_view SystemLanguageName(ESystemLanguage language);
// An engine name in any letter case ("korean", "ChineseSimplified") or a locale code ("ko", "ko_KR.UTF-8",
// "zh-TW", "zh_Hans"); nothing for text that is neither.
std::optional<ESystemLanguage> ParseSystemLanguage(std::string_view text);
// An engine name exactly as written ("Korean"): how records (data assets) name a language.
bool EnumFromName(std::string_view name, ESystemLanguage& out);
// The language of a POSIX locale name ("ko_KR.UTF-8", "en_US", "C"); "C", "POSIX" and empty give English.
ESystemLanguage LanguageFromLocale(std::string_view locale);
// The language of this process's locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, first set wins).
ESystemLanguage LanguageFromEnvironment();

}  // namespace tulvi::engine
