/*
 * Decodes a code point in two steps: the lead byte gives a length, clamped to the text's end, then
 * the payload bits are joined.
 */
#include "engine/ui/utf8.h"

#include <algorithm>

namespace tulvi::engine {

size_t Utf8::SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // Continuation bytes (0x80 to 0xBF) land here; the length is never 0, so stepping by it always
  // advances.
  return 1;
}

Utf8::CodePoint Utf8::At(std::string_view text, size_t i) {
  const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
  const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i + k])); };
  if (len == 1) return {b(0), len};
  // 0xC3 0xA9 gives (3 << 6) | 0x29 = 233.
  if (len == 2) return {((b(0) & 0x1F) << 6) | (b(1) & 0x3F), len};
  if (len == 3) return {((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F), len};
  return {((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F), len};
}

}  // namespace tulvi::engine
