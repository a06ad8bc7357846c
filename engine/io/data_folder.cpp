/*
 * Turns relative names into paths under the root and hands the disk work to Files. The operations
 * call Resolve first and give up with an empty or false result when it refuses the name. The empty
 * name stands for the root, which the folder operations accept and the file operations turn down.
 */
#include "engine/io/data_folder.h"

#include "engine/core/log.h"
#include "engine/io/files.h"

namespace tulvi::engine {

bool DataFolder::IsSafeRelativePath(std::string_view relative) {
  if (relative.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t slash = relative.find('/', start);
    const std::string_view part =
        relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // "saves/slot1" is tested as "saves", then "slot1". A leading or trailing '/' leaves an empty
    // part, which is how absolute paths are refused.
    if (!Files::IsPlainFileName(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative) const {
  if (!IsSafeRelativePath(relative)) {
    Log::Error("refused path \"{}\": it must stay inside {}", relative, _root.string());
    return std::nullopt;
  }
  // Joining an empty path would add a trailing separator to the root.
  if (relative.empty()) return _root;
  return _root / std::filesystem::path(std::string(relative));
}

// The result is confined to its own, narrower root, and nothing is created on disk.
std::optional<DataFolder> DataFolder::Subfolder(std::string_view relative) const {
  auto path = Resolve(relative);
  if (!path) return std::nullopt;
  return DataFolder(*path);
}

bool DataFolder::CreateDirectory(std::string_view relative) const {
  auto path = Resolve(relative);
  return path && Files::CreateDirectory(*path);
}

std::vector<std::string> DataFolder::ListFiles(std::string_view relative) const {
  auto path = Resolve(relative);
  if (!path) return {};
  return Files::ListFiles(*path);
}

std::optional<std::vector<uint8_t>> DataFolder::Read(std::string_view relative) const {
  auto path = Resolve(relative);
  // The empty name resolves without a log line but names a folder, so it is turned down silently
  // here.
  if (!path || relative.empty()) return std::nullopt;
  return Files::ReadBytes(*path);
}

bool DataFolder::Write(std::string_view relative, std::span<const uint8_t> bytes) const {
  auto path = Resolve(relative);
  if (!path || relative.empty()) return false;
  return Files::WriteBytes(*path, bytes);
}

bool DataFolder::Delete(std::string_view relative) const {
  auto path = Resolve(relative);
  if (!path || relative.empty()) return false;
  return Files::Delete(*path);
}

bool DataFolder::Exists(std::string_view relative) const {
  auto path = Resolve(relative);
  return path && !relative.empty() && Files::Exists(*path);
}

}  // namespace tulvi::engine
