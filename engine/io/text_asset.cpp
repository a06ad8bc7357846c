/*
 * Keeps the file's bytes untouched and skips the byte-order mark in the returned view, which must
 * not outlive the asset.
 */
#include "engine/io/text_asset.h"

namespace tulvi::engine {

TextAsset::TextAsset(std::string name_, std::vector<uint8_t> bytes)
    : name(std::move(name_)), _bytes(std::move(bytes)) {}

std::string_view TextAsset::text() const {
  std::string_view t(reinterpret_cast<const char*>(_bytes.data()), _bytes.size());
  if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  return t;
}

}  // namespace tulvi::engine
