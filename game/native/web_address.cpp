/*
 * Accepts or rejects an address by its scheme prefix and a scan of its bytes, without parsing host
 * or path.
 */
#include "game/native/web_address.h"

namespace tulvi::game::native {

bool WebAddress::IsBrowsable(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  size_t rest = 0;
  if (startsWithNoCase("https://")) {
    rest = 8;
  } else if (startsWithNoCase("http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() <= rest) return false;
  for (char c : url) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and count as control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace tulvi::game::native
