#pragma once
// File access on real paths (the persistent data folder and its subfolders). Failures are logged and
// yield nothing; nothing throws. Every write is atomic: the bytes go to "<name>.tmp" beside the target,
// are flushed to the disk, and the temporary file is renamed over the target, so a crash at any point
// leaves either the old file or the new one, never a half-written one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class Files {
 public:
  static constexpr const char* TEMP_SUFFIX = ".tmp";

  // The whole file; nothing (logged) when it is missing or unreadable.
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);
  static std::optional<std::string> ReadText(const std::filesystem::path& file);

  // Replaces (or creates) the file atomically. The folder must exist. False (logged) on failure, in which
  // case the previous file is untouched.
  static bool WriteBytes(const std::filesystem::path& file, std::span<const uint8_t> bytes);
  static bool WriteText(const std::filesystem::path& file, std::string_view text);

  static bool Exists(const std::filesystem::path& file);  // a regular file
  static bool DirectoryExists(const std::filesystem::path& folder);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateDirectory(const std::filesystem::path& folder);
  // Deletes a file; false (logged) when there was none or it could not be removed.
  static bool Delete(const std::filesystem::path& file);
  // Names of the regular files directly in the folder, sorted by name; empty (logged) when it is missing.
  static std::vector<std::string> ListFiles(const std::filesystem::path& folder);

  // True for a single file name: not empty, not "." or "..", no '/', '\\' or NUL.
  static bool IsPlainFileName(std::string_view name);

  // Tests only: runs between the flushed temporary file and the rename (a crash there is simulated by
  // ending the process inside the hook). Pass an empty function to remove it.
  static void SetBeforeRenameHook(std::function<void(const std::filesystem::path& temp)> hook);
};

}  // namespace tulvi::engine
