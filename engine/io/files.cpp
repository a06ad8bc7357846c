/*
 * Reads and writes whole files through POSIX descriptors and handles folders through
 * std::filesystem, logging failures of reading, writing, listing, creating and deleting.
 * WriteBytes fills a temporary file beside the target, flushes it and renames it into place, so
 * the target holds either the old contents or the complete new ones. The text functions wrap the
 * byte ones.
 */
#include "engine/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace tulvi::engine {
namespace fs = std::filesystem;
namespace {

std::function<void(const fs::path&)>& BeforeRenameHook() {
  static std::function<void(const fs::path&)> hook;
  return hook;
}

// Must be called straight after the failing call, before another one can overwrite errno.
std::string Reason() {
  return std::strerror(errno);
}

// One write may take only part of the data: if 60 of 100 bytes go, the loop continues with the
// other 40. An interrupted call is repeated, and on failure errno is left for Reason.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent, meaning the current folder. Failure is ignored because
  // the new file is already in place by then.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Log::Error("cannot open {}: {}", file.string(), Reason());
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[64 * 1024];
  // Reads until the end is reported and does not ask for the size beforehand, so a file that
  // changes length meanwhile does no harm to the loop.
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("cannot read {}: {}", file.string(), Reason());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

std::optional<std::string> Files::ReadText(const fs::path& file) {
  auto bytes = ReadBytes(file);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  // With a path such as "saves/", the suffix would otherwise name a file inside the folder.
  if (!file.has_filename()) {
    Log::Error("cannot write {}: not a file name", file.string());
    return false;
  }
  // The temporary file lies in the target's folder, hence normally on the same file system, which
  // rename needs.
  fs::path temp = file;
  temp += TEMP_SUFFIX;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("cannot write {}: {}", file.string(), Reason());
    return false;
  }
  // The data must reach the disk before the rename does, or a crash could leave the new name on
  // incomplete contents.
  const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // Saved now because close may change errno.
  const std::string reason = written ? std::string() : Reason();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    Log::Error("cannot write {}: {}", file.string(), written ? Reason() : reason);
    ::unlink(temp.c_str());
    return false;
  }
  if (auto& hook = BeforeRenameHook()) hook(temp);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Log::Error("cannot replace {}: {}", file.string(), Reason());
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

bool Files::WriteText(const fs::path& file, std::string_view text) {
  return WriteBytes(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool Files::Exists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

bool Files::DirectoryExists(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

bool Files::CreateDirectory(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Judged by the outcome, since create_directories also returns false when the folder already
  // exists.
  if (fs::is_directory(folder)) return true;
  Log::Error("cannot create the folder {}: {}", folder.string(), ec ? ec.message() : "a file is in the way");
  return false;
}

bool Files::Delete(const fs::path& file) {
  // Exists accepts regular files only, so a folder is never unlinked.
  if (!Exists(file)) {
    Log::Warning("cannot delete {}: no such file", file.string());
    return false;
  }
  if (::unlink(file.c_str()) != 0) {
    Log::Error("cannot delete {}: {}", file.string(), Reason());
    return false;
  }
  return true;
}

std::vector<std::string> Files::ListFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) {
    Log::Error("cannot list {}: {}", folder.string(), ec.message());
    return names;
  }
  for (const auto& entry : it) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError)) names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length is given because the view would otherwise end at the NUL and leave it out of the
  // search.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// An empty function removes the hook. WriteBytes calls it with the temporary path while the target
// is still unchanged.
void Files::SetBeforeRenameHook(std::function<void(const fs::path&)> hook) {
  BeforeRenameHook() = std::move(hook);
}

}  // namespace tulvi::engine
