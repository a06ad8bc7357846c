/*
 * Collects name and value pairs and joins them into one request body. Names and values are encoded
 * separately, so the bare '=' and '&' in the body are the separators Encode adds.
 */
#include "engine/io/web_form.h"

namespace tulvi::engine {

void WebForm::AddField(std::string name, std::string value) {
  _fields.emplace_back(std::move(name), std::move(value));
}

void WebForm::AddField(std::string name, int64_t value) {
  AddField(std::move(name), std::to_string(value));
}

std::string WebForm::EncodeComponent(std::string_view text) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '*';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      // Works byte by byte: "é" is C3 A9 in UTF-8 and becomes "%C3%A9". A literal '+' becomes
      // "%2B", which keeps it distinct from a space.
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

std::string WebForm::Encode() const {
  std::string body;
  for (const auto& [name, value] : _fields) {
    if (!body.empty()) body += '&';
    body += EncodeComponent(name);
    body += '=';
    body += EncodeComponent(value);
  }
  return body;
}

}  // namespace tulvi::engine
