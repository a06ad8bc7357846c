#pragma once
// The text step of tulvi-content: the Korean and English text tables (into the bundle "common"), the
// default texts (the data asset "Data/Text/DefaultText") and the fonts (into Resources/Fonts/).
#include <filesystem>
#include <string>
#include <vector>

#include "content/tool/build_context.h"

namespace tulvi::content {

// Bundle asset names of the text tables, one per text language.
inline const std::vector<std::string> TEXT_TABLE_NAMES = {"korean_tulvi_text", "english_tulvi_text"};

// The languages of the default texts, by the engine's language names, and their source files.
struct DefaultTextLanguage {
  std::string language;  // "Korean", "English"
  std::string source;    // file under content/text/
};
inline const std::vector<DefaultTextLanguage> DEFAULT_TEXT_LANGUAGES = {
    {"Korean", "default_text_korean.xml"}, {"English", "default_text_english.xml"}};

// Resource path of the default texts.
inline const std::string DEFAULT_TEXT_PATH = "Data/Text/DefaultText";

// Font files bundled under Resources/Fonts/ (Nanum Square Round: Korean and Latin, regular and bold).
inline const std::vector<std::string> FONT_FILES = {"NanumSquareRoundR.ttf", "NanumSquareRoundB.ttf"};
inline const std::filesystem::path SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/nanum";
inline const std::filesystem::path FONT_LICENSE = "/usr/share/doc/fonts-nanum/copyright";

// Checks the sources (both languages have the same keys with the same placeholders), then writes the
// outputs that are older than their sources. Logs each failure with its file and reason.
bool BuildTexts(const BuildContext& ctx);
bool BuildTexts(const BuildContext& ctx, const std::filesystem::path& fontDir);

}  // namespace tulvi::content
