/*
 * Maps language names, locale strings and environment variables to ESystemLanguage, and values
 * back to names. NAMES is indexed by enum value; CODES is searched for the language code that
 * FromCode cuts from a locale. ParseSystemLanguage tries names first and then codes, while the
 * locale and environment functions work from codes and always return a language, falling back to
 * English or Unknown.
 */
#include "engine/core/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace tulvi::engine {
namespace {

// The order must match the enum, because positions are cast to enum values and back. Unknown must
// stay last, since it sets the array size. A missing name would still compile and leave an empty
// string at the end.
constexpr std::array<std::string_view, static_cast<size_t>(ESystemLanguage::Unknown) + 1> NAMES = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// ISO 639 codes (two letters, plus the old ones some systems still report).
constexpr std::pair<std::string_view, ESystemLanguage> CODES[] = {
    {"af", ESystemLanguage::Afrikaans},     {"ar", ESystemLanguage::Arabic},
    {"eu", ESystemLanguage::Basque},        {"be", ESystemLanguage::Belarusian},
    {"bg", ESystemLanguage::Bulgarian},     {"ca", ESystemLanguage::Catalan},
    {"cs", ESystemLanguage::Czech},         {"da", ESystemLanguage::Danish},
    {"nl", ESystemLanguage::Dutch},         {"en", ESystemLanguage::English},
    {"et", ESystemLanguage::Estonian},      {"fo", ESystemLanguage::Faroese},
    {"fi", ESystemLanguage::Finnish},       {"fr", ESystemLanguage::French},
    {"de", ESystemLanguage::German},        {"el", ESystemLanguage::Greek},
    {"he", ESystemLanguage::Hebrew},        {"iw", ESystemLanguage::Hebrew},
    {"hu", ESystemLanguage::Hungarian},     {"is", ESystemLanguage::Icelandic},
    {"id", ESystemLanguage::Indonesian},    {"in", ESystemLanguage::Indonesian},
    {"it", ESystemLanguage::Italian},       {"ja", ESystemLanguage::Japanese},
    {"ko", ESystemLanguage::Korean},        {"lv", ESystemLanguage::Latvian},
    {"lt", ESystemLanguage::Lithuanian},    {"nb", ESystemLanguage::Norwegian},
    {"nn", ESystemLanguage::Norwegian},     {"no", ESystemLanguage::Norwegian},
    {"pl", ESystemLanguage::Polish},        {"pt", ESystemLanguage::Portuguese},
    {"ro", ESystemLanguage::Romanian},      {"ru", ESystemLanguage::Russian},
    {"sr", ESystemLanguage::SerboCroatian}, {"hr", ESystemLanguage::SerboCroatian},
    {"bs", ESystemLanguage::SerboCroatian}, {"sh", ESystemLanguage::SerboCroatian},
    {"sk", ESystemLanguage::Slovak},        {"sl", ESystemLanguage::Slovenian},
    {"es", ESystemLanguage::Spanish},       {"sv", ESystemLanguage::Swedish},
    {"th", ESystemLanguage::Thai},          {"tr", ESystemLanguage::Turkish},
    {"uk", ESystemLanguage::Ukrainian},     {"vi", ESystemLanguage::Vietnamese},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "zh" with its region or script: Taiwan, Hong Kong, Macau and the traditional script read Traditional.
ESystemLanguage Chinese(std::string_view rest) {
  // A search inside the text copes with extra parts: "Hant-HK" and "TW.UTF-8" both match. Anything
  // else, including a bare "zh" with nothing after it, reads Simplified.
  std::string r = Lower(rest);
  for (std::string_view traditional : {"tw", "hk", "mo", "hant"})
    if (r.find(traditional) != std::string::npos) return ESystemLanguage::ChineseTraditional;
  return ESystemLanguage::ChineseSimplified;
}

std::optional<ESystemLanguage> FromCode(std::string_view locale) {
  // Cuts at the first separator: "pt_BR.UTF-8" gives the code "pt" and the rest "BR.UTF-8".
  // Without a separator the whole text is the code.
  size_t end = locale.find_first_of("_-.@");
  std::string code = Lower(locale.substr(0, end));
  std::string_view rest = end == std::string_view::npos ? std::string_view() : locale.substr(end + 1);
  if (code == "zh") return Chinese(rest);
  for (const auto& [c, language] : CODES)
    if (c == code) return language;
  // Codes must match in full, so a three-letter form such as "deu" finds nothing.
  return std::nullopt;
}

}  // namespace

std::string_view SystemLanguageName(ESystemLanguage language) {
  size_t i = static_cast<size_t>(language);
  // A value outside the enum's range gets the same name as Unknown.
  return i < NAMES.size() ? NAMES[i] : "Unknown";
}

// Matches the exact spelling, case included; on failure out is left untouched.
bool EnumFromName(std::string_view name, ESystemLanguage& out) {
  for (size_t i = 0; i < NAMES.size(); ++i) {
    if (NAMES[i] == name) {
      out = static_cast<ESystemLanguage>(i);
      return true;
    }
  }
  return false;
}

// Names are compared without regard to case and win over codes: "german" matches by name, "de-AT"
// by code. "Chinese" gives the plain Chinese value, whereas "zh" gives ChineseSimplified. The word
// "unknown" returns Unknown, which differs from the empty result for unrecognised text.
std::optional<ESystemLanguage> ParseSystemLanguage(std::string_view text) {
  std::string lower = Lower(text);
  for (size_t i = 0; i < NAMES.size(); ++i)
    if (Lower(NAMES[i]) == lower) return static_cast<ESystemLanguage>(i);
  if (text.size() >= 2) return FromCode(text);
  return std::nullopt;
}

ESystemLanguage LanguageFromLocale(std::string_view locale) {
  // These are the untranslated default locales, with or without an encoding as in "C.UTF-8".
  if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
    return ESystemLanguage::English;
  return FromCode(locale).value_or(ESystemLanguage::Unknown);
}

ESystemLanguage LanguageFromEnvironment() {
  // The order is the priority. The first variable that yields text decides, even when its language
  // turns out to be Unknown; later ones are not consulted then.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string_view v(value);
    // "de:en" is cut to "de". A list that starts with a colon leaves nothing, and the search moves
    // on to the next variable.
    if (std::string_view(name) == "LANGUAGE") v = v.substr(0, v.find(':'));  // a preference list
    if (!v.empty()) return LanguageFromLocale(v);
  }
  return ESystemLanguage::English;
}

}  // namespace tulvi::engine
