#pragma once
// A text asset: a file's bytes as they are (".txt", ".xml", ".bytes"), also readable as UTF-8 text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::vector<uint8_t> bytes);

  std::string name;
  const std::vector<uint8_t>& bytes() const { return _bytes; }
  // The bytes as text, without a leading UTF-8 byte-order mark.
  std::string_view text() const;

 private:
  std::vector<uint8_t> _bytes;
};

using TextAssetPtr = std::shared_ptr<TextAsset>;

}  // namespace tulvi::engine
