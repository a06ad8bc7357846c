#include "engine/io/sqlite_salvage.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace tulvi::engine {
namespace {

// The file format's fixed points (sqlite.org/fileformat.html).
constexpr std::string_view HEADER_MAGIC{"SQLite format 3\0", 16};
constexpr size_t DATABASE_HEADER = 100;
constexpr uint32_t WAL_MAGIC = 0x377f0682;  // the low bit set: checksums over big-endian words
constexpr size_t WAL_HEADER = 32;
constexpr size_t WAL_FRAME_HEADER = 24;
constexpr uint8_t INDEX_INTERIOR = 0x02;
constexpr uint8_t INDEX_LEAF = 0x0a;
constexpr uint8_t TABLE_LEAF = 0x0d;
// More columns than any table of ours; a record claiming more is garbage.
constexpr size_t MAX_COLUMNS = 64;

uint32_t Be32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint16_t Be16(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

const uint8_t* Bytes(std::string_view s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// A page size of the format: a power of two from 512 to 65536 (stored as 1 for 65536).
std::optional<size_t> PageSize(uint32_t stored) {
  if (stored == 1) return 65536;
  if (stored < 512 || stored > 32768 || !std::has_single_bit(stored)) return std::nullopt;
  return stored;
}

// Reads a varint of at most 9 bytes from [p, end); false when it runs past end.
bool ReadVarint(const uint8_t*& p, const uint8_t* end, uint64_t& value) {
  value = 0;
  for (int i = 0; i < 9; ++i) {
    if (p >= end) return false;
    const uint8_t byte = *p++;
    if (i == 8) {
      value = (value << 8) | byte;
      return true;
    }
    value = (value << 7) | (byte & 0x7f);
    if ((byte & 0x80) == 0) return true;
  }
  return true;
}

// Body bytes of a serial type; nullopt for the reserved types 10 and 11.
std::optional<uint64_t> SerialLength(uint64_t type) {
  static constexpr uint64_t FIXED[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
  if (type < 10) return FIXED[type];
  if (type < 12) return std::nullopt;
  return (type - 12) / 2;
}

int64_t SignedBigEndian(const uint8_t* p, uint64_t length) {
  uint64_t v = (p[0] & 0x80) ? ~uint64_t{0} : 0;
  for (uint64_t i = 0; i < length; ++i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

// Decodes a record (header of serial types, then the body), which must fill payload exactly.
std::optional<SqliteSalvage::Record> DecodeRecord(const uint8_t* payload, uint64_t size) {
  using EType = SqliteSalvage::EType;
  const uint8_t* p = payload;
  const uint8_t* end = payload + size;
  uint64_t headerSize = 0;
  if (!ReadVarint(p, end, headerSize) || headerSize < 1 || headerSize > size) return std::nullopt;
  const uint8_t* headerEnd = payload + headerSize;
  std::vector<uint64_t> types;
  uint64_t bodySize = 0;
  while (p < headerEnd) {
    uint64_t type = 0;
    if (!ReadVarint(p, headerEnd, type) || types.size() == MAX_COLUMNS) return std::nullopt;
    std::optional<uint64_t> length = SerialLength(type);
    if (!length || *length > size) return std::nullopt;
    bodySize += *length;
    types.push_back(type);
  }
  if (p != headerEnd || bodySize != size - headerSize) return std::nullopt;
  SqliteSalvage::Record record;
  record.reserve(types.size());
  const uint8_t* body = headerEnd;
  for (uint64_t type : types) {
    const uint64_t length = *SerialLength(type);
    SqliteSalvage::Column column;
    if (type == 0) {
      column.type = EType::Null;
    } else if (type <= 6) {
      column.type = EType::Integer;
      column.integer = SignedBigEndian(body, length);
    } else if (type == 7) {
      column.type = EType::Real;
      const uint64_t bits = static_cast<uint64_t>(SignedBigEndian(body, 8));
      std::memcpy(&column.real, &bits, sizeof bits);
    } else if (type == 8 || type == 9) {
      column.type = EType::Integer;
      column.integer = type == 9 ? 1 : 0;
    } else {
      column.type = type % 2 == 0 ? EType::Blob : EType::Text;
      column.bytes.assign(reinterpret_cast<const char*>(body), static_cast<size_t>(length));
    }
    body += length;
    record.push_back(std::move(column));
  }
  return record;
}

// The page layout shared by every page of one file.
struct Layout {
  size_t pageSize = 0;
  size_t usable = 0;  // page size less the reserved bytes at each page's end
};

// Appends the records of the cells on one b-tree page (page number `number`, 1-based).
void ReadPage(const uint8_t* page, size_t number, const Layout& layout,
              std::vector<SqliteSalvage::Record>& out) {
  const size_t header = number == 1 ? DATABASE_HEADER : 0;
  const size_t usable = layout.usable;
  const uint8_t type = page[header];
  if (type != INDEX_INTERIOR && type != INDEX_LEAF && type != TABLE_LEAF) return;
  const size_t pageHeader = header + (type == INDEX_INTERIOR ? 12 : 8);
  const size_t cells = Be16(page + header + 3);
  const size_t firstCell = pageHeader + 2 * cells;
  if (firstCell > usable) return;
  // Largest payload kept on the page itself (larger ones spill onto overflow pages).
  const size_t maxLocal = type == TABLE_LEAF ? usable - 35 : (usable - 12) * 64 / 255 - 23;
  const uint8_t* end = page + usable;
  for (size_t i = 0; i < cells; ++i) {
    const size_t offset = Be16(page + pageHeader + 2 * i);
    // An interior cell starts with its left child's page number.
    const size_t payloadAt = offset + (type == INDEX_INTERIOR ? 4 : 0);
    if (offset < firstCell || payloadAt >= usable) continue;
    const uint8_t* p = page + payloadAt;
    uint64_t size = 0, rowid = 0;
    if (!ReadVarint(p, end, size)) continue;
    if (type == TABLE_LEAF && !ReadVarint(p, end, rowid)) continue;
    if (size > maxLocal || size > static_cast<uint64_t>(end - p)) continue;
    if (std::optional<SqliteSalvage::Record> record = DecodeRecord(p, size)) out.push_back(std::move(*record));
  }
}

// The pages of the write-ahead log's committed frames, by page number; empty when the log does not
// start with a whole header or its page size differs from `pageSize` (0: take the log's).
std::map<size_t, const uint8_t*> CommittedWalPages(std::string_view wal, size_t& pageSize) {
  std::map<size_t, const uint8_t*> committed;
  if (wal.size() < WAL_HEADER) return committed;
  const uint8_t* h = Bytes(wal);
  const uint32_t magic = Be32(h);
  if ((magic & ~1u) != WAL_MAGIC) return committed;
  const std::optional<size_t> walPageSize = PageSize(Be32(h + 8));
  if (!walPageSize || (pageSize != 0 && *walPageSize != pageSize)) return committed;
  const bool bigEndian = (magic & 1) != 0;
  auto word = [bigEndian](const uint8_t* p) {
    return bigEndian ? Be32(p) : (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  };
  uint32_t s1 = 0, s2 = 0;
  auto checksum = [&](const uint8_t* p, size_t n) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      s1 += word(p + i) + s2;
      s2 += word(p + i + 4) + s1;
    }
  };
  checksum(h, 24);
  if (s1 != Be32(h + 24) || s2 != Be32(h + 28)) return committed;
  std::map<size_t, const uint8_t*> pending;
  const size_t frameSize = WAL_FRAME_HEADER + *walPageSize;
  for (size_t at = WAL_HEADER; at + frameSize <= wal.size(); at += frameSize) {
    const uint8_t* frame = h + at;
    // A frame of another generation of the log, or torn: the log ends here.
    if (Be32(frame + 8) != Be32(h + 16) || Be32(frame + 12) != Be32(h + 20)) break;
    checksum(frame, 8);
    checksum(frame + WAL_FRAME_HEADER, *walPageSize);
    if (s1 != Be32(frame + 16) || s2 != Be32(frame + 20)) break;
    const size_t number = Be32(frame);
    if (number == 0) break;
    pending[number] = frame + WAL_FRAME_HEADER;
    if (Be32(frame + 4) != 0) {  // a commit frame: its transaction is whole
      for (const auto& [n, page] : pending) committed[n] = page;
      pending.clear();
    }
  }
  if (!committed.empty()) pageSize = *walPageSize;
  return committed;
}

// Page numbers on the freelist named by a whole header; bounded by the file's page count.
std::set<size_t> FreelistPages(std::string_view database, const Layout& layout) {
  std::set<size_t> pages;
  const uint8_t* h = Bytes(database);
  const size_t pageCount = database.size() / layout.pageSize;
  size_t trunk = Be32(h + 32);
  size_t remaining = Be32(h + 36);
  while (trunk != 0 && trunk <= pageCount && remaining > 0 && pages.insert(trunk).second) {
    --remaining;
    const uint8_t* page = h + (trunk - 1) * layout.pageSize;
    const size_t leaves = Be32(page + 4);
    for (size_t i = 0; i < leaves && 8 + 4 * (i + 1) <= layout.usable && remaining > 0; ++i, --remaining)
      pages.insert(Be32(page + 8 + 4 * i));
    trunk = Be32(page);
  }
  return pages;
}

std::vector<SqliteSalvage::Record> ReadWithLayout(std::string_view database,
                                                  const std::map<size_t, const uint8_t*>& walPages,
                                                  const Layout& layout, const std::set<size_t>& freelist) {
  std::vector<SqliteSalvage::Record> records;
  const size_t filePages = database.size() / layout.pageSize;
  auto read = [&](size_t number, const uint8_t* page) {
    if (!freelist.contains(number)) ReadPage(page, number, layout, records);
  };
  for (size_t number = 1; number <= filePages; ++number) {
    auto logged = walPages.find(number);
    read(number, logged != walPages.end() ? logged->second : Bytes(database) + (number - 1) * layout.pageSize);
  }
  // Pages the log added beyond the file's end.
  for (auto it = walPages.upper_bound(filePages); it != walPages.end(); ++it) read(it->first, it->second);
  return records;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > SqliteSalvage::MAX_FILE_BYTES || !std::filesystem::is_regular_file(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

}  // namespace

std::vector<SqliteSalvage::Record> SqliteSalvage::ReadRecords(std::string_view database, std::string_view wal) {
  const uint8_t* h = Bytes(database);
  const bool wholeHeader = database.size() >= DATABASE_HEADER && database.substr(0, 16) == HEADER_MAGIC;
  std::optional<size_t> headerPageSize = wholeHeader ? PageSize(Be16(h + 16)) : std::nullopt;
  size_t pageSize = headerPageSize.value_or(0);
  const std::map<size_t, const uint8_t*> walPages = CommittedWalPages(wal, pageSize);
  if (pageSize != 0) {
    Layout layout{pageSize, pageSize};
    std::set<size_t> freelist;
    if (headerPageSize) {
      // The reserved bytes at each page's end, when they leave a page the format allows.
      const size_t reserved = h[20];
      if (pageSize - reserved >= 480) layout.usable = pageSize - reserved;
      freelist = FreelistPages(database, layout);
    }
    return ReadWithLayout(database, walPages, layout, freelist);
  }
  // Neither the header nor the log names the page size: take the one under which the most records read.
  std::vector<Record> best;
  for (size_t candidate = 512; candidate <= 65536; candidate *= 2) {
    if (database.size() < candidate || database.size() % candidate != 0) continue;
    std::vector<Record> records = ReadWithLayout(database, {}, Layout{candidate, candidate}, {});
    if (records.size() > best.size()) best = std::move(records);
  }
  return best;
}

std::vector<SqliteSalvage::Record> SqliteSalvage::ReadFiles(const std::filesystem::path& database) {
  std::filesystem::path wal = database;
  wal += "-wal";
  return ReadRecords(ReadFile(database), ReadFile(wal));
}

}  // namespace tulvi::engine
