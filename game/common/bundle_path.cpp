/*
 * Fills the asset name pattern and lower-cases the ASCII letters A to Z, without depending on the
 * locale.
 */
#include "game/common/bundle_path.h"

#include <fmt/format.h>

namespace tulvi::game::common {

std::string BundlePath::LanguageAssetName(std::string_view languageName) {
  std::string name = fmt::format(fmt::runtime(Common::Language), languageName);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace tulvi::game::common
