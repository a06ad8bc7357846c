#pragma once
// A folder the application owns (the persistent data folder, or one inside it) with file operations whose
// names cannot reach outside it: a relative path is plain names joined by '/', and ".", "..", empty
// parts, backslashes and absolute paths are refused (logged) before anything touches the disk.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

  const std::filesystem::path& root() const { return _root; }
  // The real path of a relative one, or nothing (logged) when it is refused. "" is the folder itself.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;
  // A subfolder as its own DataFolder (the path must be acceptable; it need not exist yet).
  std::optional<DataFolder> Subfolder(std::string_view relative) const;

  bool CreateDirectory(std::string_view relative = "") const;
  std::vector<std::string> ListFiles(std::string_view relative = "") const;
  std::optional<std::vector<uint8_t>> Read(std::string_view relative) const;
  // Atomic (see Files::WriteBytes); the containing folder must exist.
  bool Write(std::string_view relative, std::span<const uint8_t> bytes) const;
  bool Delete(std::string_view relative) const;
  bool Exists(std::string_view relative) const;

  // True when every '/'-separated part is a plain file name (Files::IsPlainFileName).
  static bool IsSafeRelativePath(std::string_view relative);

 private:
  std::filesystem::path _root;
};

}  // namespace tulvi::engine
