// Every asset named in content/required-assets.txt exists in the built content.
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;

// Checks the built content against a list of required assets, one "kind name" pair per line. The
// zip bundle and the default texts are read into memory once, then each line is looked up by its
// kind: as a file on disk, a bundle entry, or a text key in both languages. Readers return empty
// collections when their file can't be read, which the test turns into failures.
struct Bundle {
  std::set<std::string> names;  // asset names (entry file names without their last extension)
  std::map<std::string, std::string> texts;
};

// An archive that cannot be opened gives an empty bundle, caught by the assertion on `names`. Only
// .xml entries are read in full, as the text tables are looked up there.
Bundle ReadBundle(const fs::path& zipPath) {
  Bundle b;
  int err = 0;
  zip_t* zip = zip_open(zipPath.string().c_str(), ZIP_RDONLY, &err);
  if (!zip) return b;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    const fs::path name = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
    // Folder and last extension are dropped: "ui/Logo.png" is stored as "Logo", so entries that
    // differ only in these count as one name.
    const std::string stem = name.stem().string();
    b.names.insert(stem);
    if (name.extension() == ".xml") {
      zip_stat_t st;
      zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
      std::string text(st.size, '\0');
      if (zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)) {
        zip_fread(f, text.data(), st.size);
        zip_fclose(f);
      }
      b.texts[stem] = text;
    }
  }
  zip_close(zip);
  return b;
}

bool HasResource(const fs::path& res, const std::string& path, std::initializer_list<const char*> exts) {
  for (const char* ext : exts) {
    // The extension is appended, not substituted, so a name with a dot in it stays whole: "a.b" is
    // tried as "a.b.png".
    if (fs::exists(res / (path + ext))) return true;
  }
  return false;
}

// A text search for an opening tag, not an XML parse. The character after the key matters: "go"
// must not match "<gold>".
bool HasKey(const std::string& xml, const std::string& key) {
  return xml.find("<" + key + ">") != std::string::npos || xml.find("<" + key + " ") != std::string::npos ||
         xml.find("<" + key + "/>") != std::string::npos;
}

// The default texts' keys per language ("Korean", "English") from Data/Text/DefaultText.json.
std::map<std::string, std::set<std::string>> ReadDefaultTexts(const fs::path& file) {
  std::map<std::string, std::set<std::string>> keys;
  std::ifstream in(file);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  // A missing or malformed file gives no keys, so each "defaulttext" line then fails on its own.
  if (doc.is_discarded() || !doc.contains("localDataList")) return keys;
  for (const auto& local : doc["localDataList"])
    for (const auto& data : local.value("dataList", nlohmann::json::array()))
      keys[local.value("key", "")].insert(data.value("key", ""));
  return keys;
}

TEST(Completeness, EveryRequiredAssetExists) {
  std::ifstream list(testing::SourceDir() / "required-assets.txt");
  ASSERT_TRUE(list) << "content/required-assets.txt missing";
  const fs::path res = testing::BuildDir() / "Resources";
  const Bundle bundle = ReadBundle(testing::BuildDir() / "StreamingAssets" / "common");
  const auto defaultTexts = ReadDefaultTexts(res / "Data" / "Text" / "DefaultText.json");
  ASSERT_FALSE(bundle.names.empty()) << "the content bundle is missing or empty";
  int checked = 0;
  std::string line;
  // The count advances for skipped lines too, so the trace shows the real line in the list.
  for (int number = 1; std::getline(list, line); ++number) {
    std::istringstream ss(line);
    std::string kind, name;
    ss >> kind >> name;
    // Blank lines leave `kind` empty, and testing that first keeps kind[0] meaningful.
    if (kind.empty() || kind[0] == '#') continue;
    ++checked;
    SCOPED_TRACE("required-assets.txt:" + std::to_string(number));
    if (kind == "resource")
      EXPECT_TRUE(HasResource(res, name, {".png", ".json", ".ogg", ".wav", ".txt", ".xml", ".bytes", ".jpg", ".ttf"}))
          << name;
    else if (kind == "clip")
      EXPECT_TRUE(HasResource(res, name, {".ogg", ".wav"})) << name;
    else if (kind == "bundle")
      EXPECT_TRUE(bundle.names.count(name)) << name;
    else if (kind == "text") {
      for (const char* table : {"korean_tulvi_text", "english_tulvi_text"}) {
        auto it = bundle.texts.find(table);
        // A missing table ends the test, since `it` is dereferenced next. Missing assets use
        // EXPECT, so one run reports them all.
        ASSERT_NE(it, bundle.texts.end()) << table << " missing from the bundle";
        EXPECT_TRUE(HasKey(it->second, name)) << name << " missing from " << table;
      }
    } else if (kind == "defaulttext") {
      for (const char* language : {"Korean", "English"}) {
        auto it = defaultTexts.find(language);
        EXPECT_TRUE(it != defaultTexts.end() && it->second.count(name)) << name << " missing for " << language;
      }
    } else
      ADD_FAILURE() << "unknown kind '" << kind << "'";
  }
  // A list holding nothing but comments would otherwise pass without checking anything.
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tulvi::content
