// Any bytes as a damaged preference file with its write-ahead log: the first byte gives the file's length
// in 512-byte pages, the file follows and the rest is the log. Every record read must be whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/io/sqlite_salvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tulvi::engine::SqliteSalvage;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = std::min(rest.size(), size_t{data[0]} * 512);
  for (const SqliteSalvage::Record& record : SqliteSalvage::ReadRecords(rest.substr(0, split), rest.substr(split))) {
    for (const SqliteSalvage::Column& column : record) {
      const bool bytes = column.type == SqliteSalvage::EType::Text || column.type == SqliteSalvage::EType::Blob;
      if (!bytes && !column.bytes.empty()) __builtin_trap();
      if (column.bytes.size() > rest.size()) __builtin_trap();
    }
  }
  return 0;
}
