#pragma once
// UTF-8 <-> UTF-16 conversion for text crossing into Java. Java's own "modified UTF-8" (NewStringUTF,
// GetStringUTFChars) mangles characters outside the basic plane and embedded NULs, so Java strings are made
// and read as UTF-16 instead.
#include <string>
#include <string_view>

namespace tulvi::game::native {

// Malformed UTF-8 (stray continuation bytes, overlong forms, surrogates, truncated sequences) becomes U+FFFD
// per bad sequence; nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace tulvi::game::native
