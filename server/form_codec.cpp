/*
 * Turns URL-encoded form text into name/value fields and back. Decoding cuts the body at '&', cuts
 * each piece at its first '=', and only then undoes the escapes, so an escaped separator such as
 * %26 stays inside its field. Each decoded name and value must then pass the UTF-8 check, and the
 * first bad field discards the whole result. No state is kept between calls.
 */
#include "server/form_codec.h"

namespace tulvi::devserver {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in one pass, so an escape's result is not looked at again: "%2B" gives a literal plus
// while "+" gives a space. `out` may hold a partial result when this returns false.
bool DecodeComponent(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" has size 2 and fails, "%41" has size 3 and
      // gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= text.size()) return false;
      int hi = HexValue(text[i + 1]);
      int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<std::vector<FormField>> FormCodec::DecodeOrNull(std::string_view body, std::string* error) {
  std::vector<FormField> fields;
  size_t start = 0;
  // The `<=` goes with `start = end + 1`: the last piece sets start to size + 1, which ends the
  // loop. An empty body runs once, is skipped as an empty pair, and gives an empty list, not a
  // failure.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    start = end + 1;
    if (pair.empty()) continue;  // "a=1&&b=2" and a trailing '&' carry no field
    size_t eq = pair.find('=');
    std::string_view rawName = pair.substr(0, eq);
    // A piece without '=' is a name with an empty value; "a=b=c" gives the value "b=c".
    std::string_view rawValue = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    FormField field;
    if (!DecodeComponent(rawName, field.name) || !DecodeComponent(rawValue, field.value)) {
      SetError(error, "malformed %-escape in field " + std::to_string(fields.size() + 1));
      return std::nullopt;
    }
    if (field.name.empty()) {
      SetError(error, "field " + std::to_string(fields.size() + 1) + " has no name");
      return std::nullopt;
    }
    if (!IsUtf8(field.name) || !IsUtf8(field.value)) {
      SetError(error, "field " + std::to_string(fields.size() + 1) + " is not UTF-8");
      return std::nullopt;
    }
    fields.push_back(std::move(field));
  }
  return fields;
}

// A space becomes %20, not '+'. Bytes are taken as unsigned so that the shift stays within the 16
// digits.
std::string FormCodec::Encode(const std::vector<FormField>& fields) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  auto append = [](std::string& out, std::string_view text) {
    for (unsigned char c : text) {
      bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                   c == '-' || c == '.' || c == '_';
      if (plain) {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back('%');
        out.push_back(HEX[c >> 4]);
        out.push_back(HEX[c & 15]);
      }
    }
  };
  std::string out;
  for (const FormField& field : fields) {
    if (!out.empty()) out.push_back('&');
    append(out, field.name);
    out.push_back('=');
    append(out, field.value);
  }
  return out;
}

bool FormCodec::IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length;
    unsigned int codePoint;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      codePoint = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      codePoint = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      codePoint = c & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr unsigned int MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    // The shortest-form check uses the decoded value: C0 80 decodes to 0, below the 0x80 that two
    // bytes require, while E2 82 AC gives 0x20AC and passes the 0x800 limit for three.
    if (codePoint < MIN_FOR_LENGTH[length] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

}  // namespace tulvi::devserver
