/*
 * Turns a locale text into a language name through a lookup table, and takes the text from the
 * environment unless a name was set. Name checks the override first, under the mutex it shares
 * with SetOverride, then hands the first usable variable to FromLocale.
 */
#include "game/native/system_language.h"

#include <cstdlib>
#include <mutex>

namespace tulvi::game::native {
namespace {

struct Entry {
  std::string_view code;
  std::string_view name;
};

// Codes are lower case to match the folded input. Two codes may share a name (nb and no, sr and
// hr); Chinese is absent because FromLocale settles it before the search.
constexpr Entry LANGUAGES[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},    {"eu", "Basque"},    {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},   {"cs", "Czech"},     {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},   {"et", "Estonian"},  {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},    {"de", "German"},    {"el", "Greek"},
    {"he", "Hebrew"},        {"hu", "Hungarian"}, {"is", "Icelandic"}, {"id", "Indonesian"},
    {"it", "Italian"},       {"ja", "Japanese"},  {"ko", "Korean"},    {"lv", "Latvian"},
    {"lt", "Lithuanian"},    {"nb", "Norwegian"}, {"no", "Norwegian"}, {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},  {"ru", "Russian"},   {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"},    {"sl", "Slovenian"}, {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},      {"tr", "Turkish"},   {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<std::string>& Override() {
  static std::optional<std::string> name;
  return name;
}

// Folds ASCII letters by hand, so the result does not depend on the C locale.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view locale) {
  // "ko_KR.UTF-8@euro" -> "ko_kr"; '-' and '_' both separate the region.
  size_t end = locale.find_first_of(".@");
  // With neither mark present, end is npos and substr takes the whole text.
  std::string tag = Lower(locale.substr(0, end));
  for (char& c : tag)
    if (c == '-') c = '_';
  std::string code = tag.substr(0, tag.find('_'));
  if (code == "zh") {
    // "zh-Hant-HK" arrives as "zh_hant_hk" and is traditional; "zh_CN" or a bare "zh" is
    // simplified.
    const bool traditional = tag.find("hant") != std::string::npos || tag.find("_tw") != std::string::npos ||
                             tag.find("_hk") != std::string::npos || tag.find("_mo") != std::string::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const Entry& e : LANGUAGES)
    if (e.code == code) return std::string(e.name);
  return "Unknown";
}

std::string SystemLanguage::Name() {
  {
    std::lock_guard lock(Mutex());
    // Copied while the lock is held, as another thread may replace the name.
    if (Override()) return *Override();
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string_view locale(value);
    // The C and POSIX locales say nothing about the user's language.
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) continue;
    // The first usable variable decides, even when it yields "Unknown"; later ones are not tried.
    return FromLocale(locale);
  }
  return "English";
}

void SystemLanguage::SetOverride(std::optional<std::string> name) {
  std::lock_guard lock(Mutex());
  Override() = std::move(name);
}

}  // namespace tulvi::game::native
