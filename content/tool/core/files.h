#pragma once
// File helpers shared by every step: failure reporting, atomic writes, up-to-date checks.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::content {

// Logs "tulvi-content: <path>: <reason>" to stderr and returns false, so callers can `return Fail(...)`.
bool Fail(const std::filesystem::path& path, std::string_view reason);
bool EnsureParentDir(const std::filesystem::path& path);
// Renames a finished temporary file onto its final name.
bool CommitTemp(const std::filesystem::path& tmp, const std::filesystem::path& path);
bool WriteText(const std::filesystem::path& path, std::string_view text);
// The whole file, or nullopt-like failure: returns false and logs when it cannot be read.
bool ReadText(const std::filesystem::path& path, std::string& out);

// The running tool itself: every output depends on it, so a changed tool rebuilds everything.
const std::filesystem::path& ToolExecutable();
// True when every output exists and is newer than every input (and than the tool).
bool IsUpToDate(const std::vector<std::filesystem::path>& outputs,
                const std::vector<std::filesystem::path>& inputs);
// Every regular file under `dir` (recursively) with the extension (".svg"), sorted by path.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir, std::string_view extension);

}  // namespace tulvi::content
