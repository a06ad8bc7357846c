/*
 * Collects named byte buffers in memory through chained Add calls, then writes them all out as one
 * zip archive with libzip. Write leaves the builder unchanged, so the same entries can be written
 * again.
 */
#include "engine/testing/zip_builder.h"

#include <zip.h>

#include <cstdio>

namespace tulvi::engine::testing {

ZipBuilder& ZipBuilder::Add(std::string entry, std::vector<uint8_t> bytes, bool deflate) {
  _entries.push_back({std::move(entry), std::move(bytes), deflate});
  return *this;
}

ZipBuilder& ZipBuilder::Add(std::string entry, std::string_view text, bool deflate) {
  return Add(std::move(entry), std::vector<uint8_t>(text.begin(), text.end()), deflate);
}

bool ZipBuilder::Write(const std::filesystem::path& file) const {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  int error = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const Entry& e : _entries) {
    // The final 0 leaves the buffer with the builder: libzip reads straight from e.bytes, which
    // must stay unchanged until zip_close compresses it.
    zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
    if (!source) {
      zip_discard(zip);
      return false;
    }
    const zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // A successful zip_file_add takes over the source, so it is freed here only because the add
      // failed.
      zip_source_free(source);
      zip_discard(zip);
      return false;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             0);
  }
  if (_entries.empty()) {
    zip_discard(zip);
    // libzip writes nothing for an empty archive; an empty zip is its end record alone.
    static const char EMPTY[22] = {'P', 'K', 5, 6};
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(EMPTY, 1, sizeof EMPTY, f) == sizeof EMPTY;
    // fclose comes first so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
  }
  return zip_close(zip) == 0;
}

}  // namespace tulvi::engine::testing
