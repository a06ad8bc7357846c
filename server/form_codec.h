#pragma once
// URL-encoded form bodies: decoded into fields in the order they were sent.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::devserver {

struct FormField {
  std::string name;
  std::string value;

  bool operator==(const FormField&) const = default;
};

class FormCodec {
 public:
  // Splits "a=1&b=2" into fields, decoding '+' and %XX. Yields nothing, with the reason in *error, for a
  // malformed escape, an empty field name or text that is not UTF-8 once decoded.
  static std::optional<std::vector<FormField>> DecodeOrNull(std::string_view body,
                                                            std::string* error = nullptr);

  // The inverse, used by tools and tests that build requests: every byte outside [A-Za-z0-9*-._] is escaped.
  static std::string Encode(const std::vector<FormField>& fields);

  static bool IsUtf8(std::string_view text);
};

}  // namespace tulvi::devserver
