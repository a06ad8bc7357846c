#pragma once
// Writes small zip archives for tests and benchmarks (asset bundles made on the spot).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tulvi::engine::testing {

class ZipBuilder {
 public:
  // Adds an entry ("folder/Name.ext"); deflate compresses it, otherwise it is stored.
  ZipBuilder& Add(std::string entry, std::vector<uint8_t> bytes, bool deflate = true);
  ZipBuilder& Add(std::string entry, std::string_view text, bool deflate = true);
  // Writes the archive (replacing the file); false on failure.
  bool Write(const std::filesystem::path& file) const;

 private:
  struct Entry {
    std::string name;
    std::vector<uint8_t> bytes;
    bool deflate;
  };
  std::vector<Entry> _entries;
};

}  // namespace tulvi::engine::testing
