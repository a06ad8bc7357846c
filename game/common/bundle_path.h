#pragma once
// BundlePath: name patterns of assets in the content bundle.
#include <string>
#include <string_view>

namespace tulvi::game::common {

class BundlePath {
 public:
  BundlePath() = delete;

  struct Common {
    // The localised text table; {0} is the engine's name of the text language.
    static constexpr const char* Language = "{0}_tulvi_text";
  };

  // Language filled with languageName and lower-cased: "English" gives "english_tulvi_text".
  static std::string LanguageAssetName(std::string_view languageName);
};

}  // namespace tulvi::game::common
