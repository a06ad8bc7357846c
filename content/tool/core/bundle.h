#pragma once
// The content bundle: one zip of every file staged for it.
#include <filesystem>

namespace tulvi::content {

// Zips every file under `stageDir` into `zipPath` in sorted path order, entry names relative to
// `stageDir`, with a fixed time stamp and permissions so the same files give the same bytes. PNG and
// OGG entries are stored (already compressed), the rest deflated. Skips the work when the zip is newer
// than every staged file. Fails (logged) on duplicate asset names or an unwritable zip.
bool WriteBundle(const std::filesystem::path& stageDir, const std::filesystem::path& zipPath);

}  // namespace tulvi::content
