#pragma once
// The PhysicsFS tree behind the resource folder and the asset bundles: folders and zip archives are mounted
// under virtual mount points and read by virtual path. Main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class VirtualFiles {
 public:
  // Mounts a folder or a zip archive at mountPoint ("/res"); false (logged) when it cannot be read.
  static bool Mount(const std::filesystem::path& real, const std::string& mountPoint);
  // Unmounts what Mount mounted from real.
  static void Unmount(const std::filesystem::path& real);

  static bool IsFile(const std::string& virtualPath);
  // The file's bytes; nothing when it is missing, unreadable or larger than maxBytes (logged unless missing).
  static std::optional<std::vector<uint8_t>> Read(const std::string& virtualPath, size_t maxBytes = SIZE_MAX);
  // Calls found(path relative to folder) for every file below folder, in name order, depth first.
  static void ListFilesRecursive(const std::string& folder,
                                 const std::function<void(const std::string&)>& found);

  // The last PhysicsFS error as text.
  static std::string LastError();
};

}  // namespace tulvi::engine
