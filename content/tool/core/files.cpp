/*
 * Gives the build steps their common file handling and error reporting. Writers create the parent
 * folder, fill a sibling ".tmp" file and rename it over the target, so readers don't meet a partly
 * written file. Failures are logged through Fail, whose false result passes straight up to the
 * caller. The freshness check compares modification times only, not contents.
 */
#include "content/tool/core/files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

namespace tulvi::content {

namespace fs = std::filesystem;

bool Fail(const fs::path& path, std::string_view reason) {
  // Jobs on several threads can fail at once; the lock keeps each message whole.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::cerr << "tulvi-content: " << path.string() << ": " << reason << '\n';
  return false;
}

bool EnsureParentDir(const fs::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  // The error code is tested, not the return value, since create_directories also returns false
  // when the folder already exists.
  if (ec) return Fail(path.parent_path(), "cannot create folder: " + ec.message());
  return true;
}

bool CommitTemp(const fs::path& tmp, const fs::path& path) {
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) return Fail(path, "cannot replace: " + ec.message());
  return true;
}

bool WriteText(const fs::path& path, std::string_view text) {
  if (!EnsureParentDir(path)) return false;
  // The temporary file sits beside its target, because a rename cannot cross file systems.
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // The inner scope closes the stream before the rename, which flushes its buffer.
    if (!out) return Fail(path, "cannot write");
  }
  return CommitTemp(tmp, path);
}

bool ReadText(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "missing or unreadable");
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file is a success with empty text; on failure the caller's string stays unchanged.
  out = ss.str();
  return true;
}

const fs::path& ToolExecutable() {
  static const fs::path self = [] {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    // An unreadable link gives an empty path, which the up-to-date check then ignores.
    return ec ? fs::path() : p;
  }();
  return self;
}

bool IsUpToDate(const std::vector<fs::path>& outputs, const std::vector<fs::path>& inputs) {
  std::error_code ec;
  fs::file_time_type newestInput = fs::file_time_type::min();
  auto consider = [&](const fs::path& p) {
    if (p.empty()) return true;
    auto t = fs::last_write_time(p, ec);
    if (ec) return false;
    newestInput = std::max(newestInput, t);
    return true;
  };
  if (!consider(ToolExecutable())) return false;
  for (const auto& in : inputs) {
    // A missing input counts as out of date, so the step runs and can report it.
    if (!consider(in)) return false;
  }
  for (const auto& out : outputs) {
    auto t = fs::last_write_time(out, ec);
    // Equal times count as stale, since a coarse file clock cannot tell which came first.
    if (ec || t <= newestInput) return false;
  }
  return true;
}

std::vector<fs::path> ListFiles(const fs::path& dir, std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tulvi::content
