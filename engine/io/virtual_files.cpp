/*
 * Starts PhysicsFS on first use and offers mount, read and list calls on its process-wide tree.
 * Apart from LastError, the public calls pass through Ready first and fail or do nothing when the
 * library did not start. Reading copies a file into memory chunk by chunk under a size limit, and
 * listing descends through ListInto.
 */
#include "engine/io/virtual_files.h"

#include <physfs.h>

#include <algorithm>

#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

// The static initialiser runs once, so a failed start is logged once and not tried again: later
// calls get the same false.
bool Ready() {
  static const bool ready = [] {
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr)) {
      Log::Error("the virtual file system does not start: {}",
                 PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
      return false;
    }
    // With links refused, a symbolic link inside a mounted folder cannot lead a read to files
    // outside it.
    PHYSFS_permitSymbolicLinks(0);
    return true;
  }();
  return ready;
}

PHYSFS_EnumerateCallbackResult CollectName(void* data, const char*, const char* name) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(name);
  return PHYSFS_ENUM_OK;
}

void ListInto(const std::string& root, const std::string& relative,
              const std::function<void(const std::string&)>& found) {
  // relative is kept apart from root so that found receives "a/b.txt" while PhysicsFS is asked for
  // "/res/a/b.txt".
  const std::string folder = relative.empty() ? root : root + "/" + relative;
  std::vector<std::string> sorted;
  PHYSFS_enumerate(folder.c_str(), CollectName, &sorted);
  // PhysicsFS promises no order, so each folder's names are sorted here, by byte value.
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& name : sorted) {
    const std::string child = relative.empty() ? name : relative + "/" + name;
    PHYSFS_Stat stat;
    if (!PHYSFS_stat((root + "/" + child).c_str(), &stat)) continue;
    if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY) {
      ListInto(root, child, found);
    } else if (stat.filetype == PHYSFS_FILETYPE_REGULAR) {
      found(child);
    }
  }
}

}  // namespace

std::string VirtualFiles::LastError() {
  return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

bool VirtualFiles::Mount(const std::filesystem::path& real, const std::string& mountPoint) {
  if (!Ready()) return false;
  // The 1 appends to the search path: where two mounts hold the same virtual path, the earlier one
  // wins.
  if (!PHYSFS_mount(real.c_str(), mountPoint.c_str(), 1)) {
    Log::Error("cannot open {}: {}", real.string(), LastError());
    return false;
  }
  return true;
}

void VirtualFiles::Unmount(const std::filesystem::path& real) {
  if (!Ready()) return;
  if (!PHYSFS_unmount(real.c_str())) Log::Warning("cannot close {}: {}", real.string(), LastError());
}

bool VirtualFiles::IsFile(const std::string& virtualPath) {
  if (!Ready()) return false;
  PHYSFS_Stat stat;
  return PHYSFS_stat(virtualPath.c_str(), &stat) && stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<std::vector<uint8_t>> VirtualFiles::Read(const std::string& virtualPath, size_t maxBytes) {
  if (!Ready()) return std::nullopt;
  PHYSFS_File* file = PHYSFS_openRead(virtualPath.c_str());
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  const PHYSFS_sint64 length = PHYSFS_fileLength(file);
  // The length can be -1 when unknown, so this check only spares a pointless read; the check
  // inside the loop enforces the limit.
  if (length > 0 && static_cast<uint64_t>(length) > maxBytes) {
    Log::Error("{} is too large ({} bytes)", virtualPath, length);
    PHYSFS_close(file);
    return std::nullopt;
  }
  uint8_t buffer[64 * 1024];
  for (;;) {
    const PHYSFS_sint64 n = PHYSFS_readBytes(file, buffer, sizeof buffer);
    if (n < 0) {
      Log::Error("cannot read {}: {}", virtualPath, LastError());
      PHYSFS_close(file);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (bytes.size() > maxBytes) {
      Log::Error("{} is too large", virtualPath);
      PHYSFS_close(file);
      return std::nullopt;
    }
    // A short read means the end or an error, and PHYSFS_eof tells them apart. A file of exactly
    // 65536 bytes fills the buffer once, then reads 0 bytes and ends here.
    if (static_cast<size_t>(n) < sizeof buffer) {
      if (!PHYSFS_eof(file)) {
        Log::Error("cannot read {}: {}", virtualPath, LastError());
        PHYSFS_close(file);
        return std::nullopt;
      }
      break;
    }
  }
  PHYSFS_close(file);
  return bytes;
}

void VirtualFiles::ListFilesRecursive(const std::string& folder,
                                      const std::function<void(const std::string&)>& found) {
  if (!Ready()) return;
  ListInto(folder, "", found);
}

}  // namespace tulvi::engine
