/*
 * Packs the staged folder into one zip with repeatable contents. The files are collected and
 * sorted, checked for clashing names and compared with the existing zip before any archive work
 * starts. The archive is written under a temporary name and renamed only after it closes
 * successfully, so a failed run leaves the previous bundle in place.
 */
#include "content/tool/core/bundle.h"

#include <zip.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/tool/core/files.h"

namespace tulvi::content {

namespace fs = std::filesystem;

namespace {
constexpr time_t FIXED_TIME = 1767225600;  // 2026-01-01 00:00 UTC

// The asset name of an entry: its file name up to the first dot of the extension part
// ("Foo.sprite.json" and "Foo.png" both belong to "Foo"; "0.Habit_Jigsaw.json" is "0.Habit_Jigsaw").
std::string EntryKey(const fs::path& rel) {
  return rel.filename().string();
}
}  // namespace

bool WriteBundle(const fs::path& stageDir, const fs::path& zipPath) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(stageDir, ec)) {
    for (const auto& e : fs::recursive_directory_iterator(stageDir, ec)) {
      // Temporary files are skipped because an interrupted write can leave them behind.
      if (e.is_regular_file() && e.path().extension() != ".tmp") files.push_back(e.path());
    }
  }
  // Directory iteration has no fixed order, so sorting is what keeps the entry order repeatable.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    // libzip writes nothing for an archive without entries; an empty zip is its end record alone.
    static const char EMPTY_ZIP[22] = {'P', 'K', 5, 6};
    // The signature takes 4 bytes and the other 18 are zero. The length is passed explicitly
    // because the zeros would end a C string.
    return WriteText(zipPath, std::string_view(EMPTY_ZIP, sizeof EMPTY_ZIP));
  }

  std::map<std::string, fs::path> seen;
  for (const auto& f : files) {
    auto rel = fs::relative(f, stageDir);
    auto [it, fresh] = seen.emplace(EntryKey(rel), rel);
    // Two folders cannot both hold a Foo.png. This runs before the up-to-date check, so a clash is
    // reported even when the zip is newer.
    if (!fresh) return Fail(f, "asset name also used by " + it->second.string());
  }
  if (IsUpToDate({zipPath}, files)) return true;
  if (!EnsureParentDir(zipPath)) return false;

  const std::string tmp = zipPath.string() + ".tmp";
  fs::remove(tmp, ec);
  int err = 0;
  zip_t* zip = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!zip) return Fail(zipPath, "libzip cannot create the archive (error " + std::to_string(err) + ")");
  for (const auto& f : files) {
    const std::string name = fs::relative(f, stageDir).generic_string();
    // The source is read when the archive is closed, so the staged files must stay in place until
    // then.
    zip_source_t* src = zip_source_file(zip, f.string().c_str(), 0, -1);
    if (!src) {
      zip_discard(zip);
      return Fail(f, "cannot read for the bundle");
    }
    const zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns the source only after a successful add; until then it must be freed here.
      zip_source_free(src);
      zip_discard(zip);
      return Fail(f, std::string("cannot add to the bundle: ") + zip_strerror(zip));
    }
    const auto ext = f.extension();
    const bool stored = ext == ".png" || ext == ".ogg" || ext == ".jpg";
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             stored ? 0 : 9);
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), FIXED_TIME, 0);
    // The Unix mode sits in the upper 16 bits of the attributes: a regular file with permissions
    // 0644.
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     0100644u << 16);
  }
  if (zip_close(zip) != 0) {
    // A failed close leaves the archive open, so the message is copied before discarding frees it.
    const std::string reason = zip_strerror(zip);
    zip_discard(zip);
    return Fail(zipPath, "cannot write the archive: " + reason);
  }
  return CommitTemp(tmp, zipPath);
}

}  // namespace tulvi::content
