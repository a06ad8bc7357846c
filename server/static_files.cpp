/*
 * Maps a relative path to a regular file under a root folder and picks a content type by
 * extension. The root is resolved once at construction; a lookup first rejects unwanted spellings,
 * then resolves links and compares the result with the root.
 */
#include "server/static_files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

namespace tulvi::devserver {

StaticFiles::StaticFiles(const std::filesystem::path& root) {
  std::error_code ec;
  if (!root.empty()) _root = std::filesystem::canonical(root, ec);
  // A root that cannot be resolved acts like an empty one: every lookup reports Missing.
  if (ec) _root.clear();
}

StaticFile StaticFiles::Find(std::string_view relative) const {
  if (_root.empty()) return {};
  if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
    return {EStaticLookup::Refused, {}};
  std::filesystem::path rel{std::string(relative)};
  if (rel.is_absolute() || rel.has_root_name()) return {EStaticLookup::Refused, {}};
  for (const auto& part : rel) {
    if (part == "..") return {EStaticLookup::Refused, {}};
  }
  std::error_code ec;
  // The weak form accepts a path whose tail does not exist, so an absent file gets past this and
  // is reported as Missing below.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(_root / rel, ec);
  if (ec) return {};
  // A link inside the folder must not lead out of it.
  auto [rootEnd, resolvedAt] = std::mismatch(_root.begin(), _root.end(), resolved.begin(), resolved.end());
  // Compared part by part: with root /srv/www, the path /srv/www2/a differs at the last root part,
  // though a plain string prefix would match.
  if (rootEnd != _root.end()) return {EStaticLookup::Refused, {}};
  if (!std::filesystem::is_regular_file(resolved, ec)) return {};
  return {EStaticLookup::Found, resolved};
}

std::string StaticFiles::ContentTypeFor(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  static const std::array<std::pair<const char*, const char*>, 11> TYPES = {{
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".svg", "image/svg+xml"},
      {".html", "text/html; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".ogg", "audio/ogg"},
  }};
  for (const auto& [known, type] : TYPES) {
    if (ext == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace tulvi::devserver
