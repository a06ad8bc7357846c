#pragma once
// Files under one folder, served by relative path; nothing outside the folder is ever reachable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tulvi::devserver {

enum class EStaticLookup { Found, Missing, Refused };

struct StaticFile {
  EStaticLookup lookup = EStaticLookup::Missing;
  std::filesystem::path path;  // set when found
};

class StaticFiles {
 public:
  static constexpr uintmax_t MAX_FILE_SIZE = 64 * 1024 * 1024;

  // An empty root serves nothing.
  explicit StaticFiles(const std::filesystem::path& root);

  // `relative` is the decoded path after the mount point. A path with "..", an absolute path, a NUL or one
  // that resolves (through links) outside the root is refused.
  StaticFile Find(std::string_view relative) const;

  static std::string ContentTypeFor(const std::filesystem::path& file);
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;  // canonical, or empty
};

}  // namespace tulvi::devserver
