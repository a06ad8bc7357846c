/*
 * Loads a JSON object from disk and fills in its placeholders. Reading and expanding are separate
 * steps, so a record can be checked without an address or a time at hand.
 */
#include "server/init_record.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tulvi::devserver {

std::optional<nlohmann::ordered_json> InitRecord::ReadOrNull(const std::filesystem::path& file,
                                                             std::string* error) {
  auto fail = [&](const std::string& reason) -> std::optional<nlohmann::ordered_json> {
    if (error) *error = file.string() + ": " + reason;
    return std::nullopt;
  };
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return fail(ec.message());
  // Checked before the file is opened, so an oversized one is not loaded into memory.
  if (size > MAX_FILE_SIZE) return fail("larger than " + std::to_string(MAX_FILE_SIZE) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::ordered_json record = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (record.is_discarded()) return fail("not valid JSON");
  if (!record.is_object()) return fail("not a JSON object");
  return record;
}

void InitRecord::Expand(nlohmann::ordered_json& record, const std::string& base, int64_t nowMs) {
  if (record.is_object() || record.is_array()) {
    for (auto& item : record) Expand(item, base, nowMs);
    return;
  }
  if (!record.is_string()) return;
  std::string& text = record.get_ref<std::string&>();
  if (text == NOW_TOKEN) {
    // The string node itself becomes a number, so `text` must not be used after this.
    record = nowMs;
    return;
  }
  const std::string token = BASE_TOKEN;
  // The search resumes behind the inserted address, so a base that itself contains the token
  // cannot loop forever.
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + base.size())) {
    text.replace(at, token.size(), base);
  }
}

}  // namespace tulvi::devserver
