/*
 * Checks the text sources against each other and brings the copied tables, the combined default
 * texts and the fonts up to date. Both text paths go through ReadMatchingTables before they write,
 * so a mismatch between languages leaves their old outputs untouched. File times decide whether
 * anything is written, and failures are logged where they occur and passed up as false.
 */
#include "content/tool/text/text_builder.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/tool/text/text_table.h"
#include "engine/core/log.h"

namespace tulvi::content {
namespace {

using engine::Log;
using json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// True when out exists and is at least as new as every input.
bool UpToDate(const fs::path& out, const std::vector<fs::path>& inputs) {
  // A missing output gives an error here and so counts as out of date. An input whose time cannot
  // be read does too, which leaves the failure to the caller's own work. Equal times count as
  // current.
  std::error_code ec;
  auto outTime = fs::last_write_time(out, ec);
  if (ec) return false;
  for (const fs::path& in : inputs) {
    auto inTime = fs::last_write_time(in, ec);
    if (ec || inTime > outTime) return false;
  }
  return true;
}

bool CopyIfNewer(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::exists(from, ec)) {
    Log::Error("text: {} is missing (install the Debian package fonts-nanum)", from.string());
    return false;
  }
  if (UpToDate(to, {from})) return true;
  // The error code is not checked here because copy_file sets it again and fails if the folder is
  // missing.
  fs::create_directories(to.parent_path(), ec);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    Log::Error("text: cannot copy {} to {}: {}", from.string(), to.string(), ec.message());
    return false;
  }
  return true;
}

// A folder that could not be created shows up as a failed open, which the stream check after
// writing catches.
bool WriteText(const fs::path& file, const std::string& text) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    Log::Error("text: cannot write {}", file.string());
    return false;
  }
  return true;
}

// Reads a set of tables that must hold the same keys; logs and returns nullopt when they do not.
std::optional<std::vector<TextTable>> ReadMatchingTables(const std::vector<fs::path>& files) {
  std::vector<TextTable> tables;
  // The first unreadable file ends the run, whereas the comparison below logs every mismatch
  // before giving up.
  for (const fs::path& file : files) {
    std::string error;
    auto table = ReadTextTable(file, error);
    if (!table) {
      Log::Error("text: {}", error);
      return std::nullopt;
    }
    tables.push_back(std::move(*table));
  }
  bool ok = true;
  // Comparing each table with the first is enough: if two both match it, they also match each
  // other.
  for (size_t i = 1; i < tables.size(); ++i) {
    for (const std::string& problem :
         CompareTables(tables[0], files[0].filename().string(), tables[i], files[i].filename().string())) {
      Log::Error("text: {}", problem);
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return tables;
}

bool BuildTables(const BuildContext& ctx) {
  std::vector<fs::path> sources;
  for (const std::string& name : TEXT_TABLE_NAMES)
    sources.push_back(ctx.sourceDir / "text" / (name + ".xml"));
  // Only the check matters here; the tables are copied as they are, not rebuilt from the parsed
  // form.
  if (!ReadMatchingTables(sources)) return false;
  bool ok = true;
  // The copy stands before "&& ok" so that one failure does not stop the remaining files from
  // being tried.
  for (const fs::path& source : sources)
    ok = CopyIfNewer(source, ctx.bundleStageDir / source.filename()) && ok;
  return ok;
}

bool BuildDefaultText(const BuildContext& ctx) {
  std::vector<fs::path> sources;
  for (const auto& language : DEFAULT_TEXT_LANGUAGES)
    sources.push_back(ctx.sourceDir / "text" / language.source);
  auto tables = ReadMatchingTables(sources);
  if (!tables) return false;
  fs::path out = ctx.resourcesDir / (DEFAULT_TEXT_PATH + ".json");
  if (UpToDate(out, sources)) return true;
  json list = json::array();
  // tables, sources and DEFAULT_TEXT_LANGUAGES share one order, so index i gives the language
  // name. The ordered json type keeps "key" ahead of "value" in the output.
  for (size_t i = 0; i < tables->size(); ++i) {
    json data = json::array();
    for (const std::string& key : (*tables)[i].keys)
      data.push_back({{"key", key}, {"value", (*tables)[i].values.at(key)}});
    list.push_back({{"key", DEFAULT_TEXT_LANGUAGES[i].language}, {"dataList", data}});
  }
  json asset = {{"localDataList", list}};
  return WriteText(out, asset.dump(2) + "\n");
}

bool BuildFonts(const BuildContext& ctx, const fs::path& fontDir) {
  bool ok = true;
  for (const std::string& font : FONT_FILES)
    ok = CopyIfNewer(fontDir / font, ctx.resourcesDir / "Fonts" / font) && ok;
  std::error_code ec;
  // The licence is optional and skipped when absent, while a missing font fails the step.
  if (fs::exists(FONT_LICENSE, ec))
    ok = CopyIfNewer(FONT_LICENSE, ctx.resourcesDir / "Fonts" / "NanumFonts-OFL.txt") && ok;
  return ok;
}

}  // namespace

// Each result is stored first so that all three parts run and log their problems; chaining the
// calls with && would stop at the first failure.
bool BuildTexts(const BuildContext& ctx, const fs::path& fontDir) {
  bool tables = BuildTables(ctx);
  bool defaults = BuildDefaultText(ctx);
  bool fonts = BuildFonts(ctx, fontDir);
  return tables && defaults && fonts;
}

bool BuildTexts(const BuildContext& ctx) {
  return BuildTexts(ctx, SYSTEM_FONT_DIR);
}

}  // namespace tulvi::content
