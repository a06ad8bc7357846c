#pragma once
// SqliteSalvage: reads the records still whole in a damaged SQLite database, without SQLite, for when
// SQLite itself gives up on the file (a broken header or schema page, a broken b-tree page on the way to
// the rows). Every cell of every b-tree page that carries records (table leaves, index leaves and index
// interiors, which is where a WITHOUT ROWID table keeps its rows) is decoded, with the pages of the
// write-ahead log's committed frames laid over the file's own. Records are checked strictly (the header,
// the column types and the body length must add up), so random bytes rarely pass for a record; cells that
// spill onto overflow pages and pages on the freelist (when the header still names it) are left out.
//
//   for (const SqliteSalvage::Record& r : SqliteSalvage::ReadFiles("prefs.db")) ...
//
// Any bytes are safe to give it. Records come in page order; which table a record belonged to is lost,
// so callers pick theirs by shape.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tulvi::engine {

class SqliteSalvage {
 public:
  SqliteSalvage() = delete;

  enum class EType { Null, Integer, Real, Text, Blob };
  struct Column {
    EType type = EType::Null;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text (as stored, UTF-8) or blob
  };
  using Record = std::vector<Column>;

  // Files larger than this are not read (a preference store is a few pages).
  static constexpr uintmax_t MAX_FILE_BYTES = 64u << 20;

  // The records of a database file's bytes and of its write-ahead log's (empty when there is none).
  static std::vector<Record> ReadRecords(std::string_view database, std::string_view wal = {});
  // The same from the file and its "-wal" beside it; a missing, unreadable or oversized file reads as empty.
  static std::vector<Record> ReadFiles(const std::filesystem::path& database);
};

}  // namespace tulvi::engine
