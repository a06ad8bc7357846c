#pragma once
// Utf8: reading UTF-8 text one code point at a time, for the text layout and the input field. A byte that
// starts no sequence counts as a sequence of its own; a sequence cut short by the end of the text is read
// as far as it goes. Nothing is validated beyond that.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tulvi::engine {

class Utf8 {
 public:
  Utf8() = delete;

  struct CodePoint {
    uint32_t value;
    // Bytes it takes in the text.
    size_t length;
  };

  // Bytes of the sequence that starts with lead.
  static size_t SequenceLength(unsigned char lead);
  // The code point starting at text[i] (i < text.size()).
  static CodePoint At(std::string_view text, size_t i);
};

}  // namespace tulvi::engine
