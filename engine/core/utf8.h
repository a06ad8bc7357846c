#pragma once
// Utf8: walking UTF-8 text a character at a time, and cuts that never split a character. Header-only, so
// the log library (which stands alone) can use it too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tulvi::engine {

class Utf8 {
 public:
  Utf8() = delete;

  // Added where a text was cut.
  static constexpr std::string_view ELLIPSIS = "\u2026";

  // Length of the sequence that starts with byte c; a stray continuation byte counts as one.
  static constexpr size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
  }
  // The length of the sequence at s[i], never past the end of s.
  static size_t LengthAt(std::string_view s, size_t i) {
    return std::min(SequenceLength(Byte(s, i)), s.size() - i);
  }

  // The code point of the len bytes at s[i].
  static uint32_t Decode(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return static_cast<uint32_t>(Byte(s, i + k)); };
    if (len == 1) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }

  static size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += LengthAt(s, i)) ++n;
    return n;
  }

  // The first `limit` characters of s (all of s when it is shorter).
  static std::string_view Prefix(std::string_view s, size_t limit) {
    if (s.size() <= limit) return s;
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < limit; ++n) i += LengthAt(s, i);
    return s.substr(0, i);
  }

  // s itself when it has at most `limit` characters, else its first `limit` characters and an ellipsis.
  static std::string Shortened(std::string_view s, size_t limit) {
    const std::string_view head = Prefix(s, limit);
    if (head.size() == s.size()) return std::string(s);
    std::string cut(head);
    cut += ELLIPSIS;
    return cut;
  }

 private:
  static unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }
};

}  // namespace tulvi::engine
