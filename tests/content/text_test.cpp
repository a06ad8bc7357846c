// Text tables, default texts and fonts: the sources are complete and consistent, the step writes what the
// game reads, and the bundled fonts can draw every character of every text.
#include <fstream>
#include <set>
#include <sstream>

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/tool/text/text_builder.h"
#include "content/tool/text/text_table.h"
#include "engine/core/log.h"
#include "tests/content/test_support.h"

namespace tulvi::content {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;

// A table that can't be read fails the test but comes back empty, so the comparisons that follow
// report its keys as missing too.
TextTable Source(const std::string& file) {
  std::string error;
  auto table = ReadTextTable(testing::SourceDir() / "text" / file, error);
  EXPECT_TRUE(table) << error;
  return table ? *table : TextTable{};
}

// The list holds a kind and a name on each line. Lines with fewer than two words are skipped,
// words after the second are ignored and duplicates collapse in the set. A list that can't be
// opened gives an empty set.
std::set<std::string> RequiredKeys(const std::string& kind) {
  std::ifstream list(testing::SourceDir() / "required-assets.txt");
  std::set<std::string> keys;
  std::string k, name;
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    if (words >> k >> name && k == kind) keys.insert(name);
  }
  return keys;
}

TEST(TextSources, BothLanguagesHoldEveryKeyWithTheSamePlaceholders) {
  TextTable korean = Source("korean_tulvi_text.xml"), english = Source("english_tulvi_text.xml");
  EXPECT_TRUE(CompareTables(korean, "korean", english, "english").empty());
  auto required = RequiredKeys("text");
  // Without this floor, an unreadable list would let the loop below pass without checking a single
  // key.
  EXPECT_GE(required.size(), 23u);
  for (const std::string& key : required) {
    EXPECT_TRUE(korean.values.count(key)) << key;
    EXPECT_TRUE(english.values.count(key)) << key;
  }
  for (const TextTable* table : {&korean, &english}) {
    // Placeholder numbers are compared as a set, so a translation may reorder or repeat them but
    // not drop one.
    EXPECT_EQ(Placeholders(table->values.at("parents_gate")), (std::set<int>{0, 1, 2}));
    // The search is for two characters, a backslash and an n, and not for a real line break.
    EXPECT_NE(table->values.at("parents_gate").find("\\n"), std::string::npos)
        << "line breaks are written as \\n";
  }
}

TEST(TextSources, TheDefaultTextsMatchAcrossLanguages) {
  TextTable korean = Source("default_text_korean.xml"), english = Source("default_text_english.xml");
  EXPECT_TRUE(CompareTables(korean, "korean", english, "english").empty());
  // Looking in the Korean table is enough, since the comparison above already fails on a key that
  // only one language has.
  for (const std::string& key : RequiredKeys("defaulttext")) EXPECT_TRUE(korean.values.count(key)) << key;
  EXPECT_EQ(Placeholders(english.values.at("terms")), (std::set<int>{0, 1}));
  EXPECT_NE(english.values.at("terms").find("<link=\"{0}\">"), std::string::npos)
      << "the addresses are links";
}

TEST(TextTableReader, RefusesWhatTheGameCouldNotRead) {
  struct Case {
    const char* xml;
    const char* reason;
  } cases[] = {
      {"<data><a>x</a>", "not XML"},
      {"<texts><a>x</a></texts>", "not \"data\""},
      {"<data><a>x</a><a>y</a></data>", "twice"},
      {"<data><a>  </a></data>", "no text"},
  };
  // The reason need only appear somewhere in the message, but the file name has to be at its very
  // start, which is what the backward search from index 0 tests.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseTextTable(c.xml, "t.xml", error)) << c.xml;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.rfind("t.xml", 0), 0u) << "the error names the file";
  }
}

TEST(TextTableReader, ReadsKeysInOrderAndReducesMarkupToText) {
  std::string error;
  auto table = ParseTextTable("<data><b>one\\ntwo</b><a>x<i>y</i>z</a><!-- note --></data>", "t", error);
  ASSERT_TRUE(table) << error;
  // The order is that of the source, b before a, and not alphabetical. The XML comment adds no
  // key.
  EXPECT_EQ(table->keys, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(table->values.at("a"), "xyz");
  EXPECT_EQ(table->values.at("b"), "one\\ntwo");
}

TEST(TextTableReader, ComparingFindsMissingKeysAndPlaceholderMismatches) {
  std::string error;
  auto a = ParseTextTable("<data><x>{0} and {1}</x><y>only here</y></data>", "a", error);
  auto b = ParseTextTable("<data><x>{1}</x><z>only there</z></data>", "b", error);
  ASSERT_TRUE(a && b);
  auto problems = CompareTables(*a, "a", *b, "b");
  // The full messages and their order are fixed here, so rewording or reordering the reports of
  // CompareTables breaks this test. The shared key x comes first, then what b lacks, then what a
  // lacks.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0], "\"x\" uses placeholders {0,1} in a but {1} in b");
  EXPECT_EQ(problems[1], "\"y\" is in a but not in b");
  EXPECT_EQ(problems[2], "\"z\" is in b but not in a");
}

TEST(TextStep, WritesTheTablesTheDefaultTextsAndTheFonts) {
  testing::ScratchBuild scratch("texts");
  // The context reads the real sources but writes under the scratch folder, so the normal build
  // output stays untouched.
  BuildContext ctx = scratch.Context();
  ASSERT_TRUE(BuildTexts(ctx));
  for (const std::string& name : TEXT_TABLE_NAMES)
    EXPECT_TRUE(fs::exists(ctx.bundleStageDir / (name + ".xml")));
  // The size floor of 100000 bytes catches a font that was created but left empty or cut short.
  for (const std::string& font : FONT_FILES)
    EXPECT_GT(fs::file_size(ctx.resourcesDir / "Fonts" / font), 100000u);

  std::ifstream in(ctx.resourcesDir / (DEFAULT_TEXT_PATH + ".json"));
  auto asset = nlohmann::json::parse(in);
  const auto& list = asset.at("localDataList");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].at("key"), "Korean");
  EXPECT_EQ(list[1].at("key"), "English");
  std::set<std::string> keys;
  for (const auto& data : list[1].at("dataList")) keys.insert(data.at("key").get<std::string>());
  // Comparing whole sets also fails on a key that the list doesn't name, which the lookups in the
  // source tests would let through.
  EXPECT_EQ(keys, RequiredKeys("defaulttext"));
  EXPECT_NE(list[0].at("dataList")[0].at("value").get<std::string>().find("\\n"), std::string::npos)
      << "line breaks stay as backslash-n until the game hands the text out";
}

TEST(TextStep, AMissingFontOrABrokenTableFailsWithItsName) {
  testing::ScratchBuild scratch("texts-broken");
  BuildContext ctx = scratch.Context();
  {
    // The inner block ends this capture before the second one starts, so each message is looked
    // for in the log of its own build.
    LogCapture log;
    EXPECT_FALSE(BuildTexts(ctx, scratch.Root() / "no-fonts-here"));
    EXPECT_TRUE(log.ContainsFragment("NanumSquareRoundR.ttf is missing"));
  }
  // From here on the build reads a copy of the texts, so that one table can be broken without
  // touching the real sources.
  ctx.sourceDir = scratch.Root() / "src";
  fs::create_directories(ctx.sourceDir / "text");
  fs::copy(testing::SourceDir() / "text", ctx.sourceDir / "text",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // The stream is a temporary that closes at the end of this statement, so the shortened table is
  // on disk before BuildTexts reads it. It keeps only "confirm", which leaves "maintenance"
  // without an English text.
  std::ofstream(ctx.sourceDir / "text" / "english_tulvi_text.xml", std::ios::trunc)
      << "<data><confirm>OK</confirm></data>";
  LogCapture log;
  EXPECT_FALSE(BuildTexts(ctx));
  EXPECT_TRUE(
      log.ContainsFragment("\"maintenance\" is in korean_tulvi_text.xml but not in english_tulvi_text.xml"));
}

// Decodes UTF-8 into code points.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte alone gives the length of the sequence, so the input is expected to be valid
    // UTF-8.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For ED 95 9C, n is 3 and the mask 0x0F,
    // leaving 0xD; the loop then adds six bits at a time, giving 0x355 and finally U+D55C.
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    // The check against the size keeps a sequence cut off at the end of the string from reading
    // past it.
    for (int k = 1; k < n && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

TEST(Fonts, TheBundledFontsDrawEveryCharacterOfEveryText) {
  // SDL_ttf has to be initialised before a font is opened, and each font closed before TTF_Quit.
  ASSERT_EQ(TTF_Init(), 0);
  std::set<char32_t> needed;
  for (const char* file : {"korean_tulvi_text.xml", "english_tulvi_text.xml", "default_text_korean.xml",
                           "default_text_english.xml"})
    for (const auto& [key, value] : Source(file).values)
      for (char32_t cp : CodePoints(value))
        if (cp >= 0x20) needed.insert(cp);
  // Guards against passing on empty tables, when there would be almost nothing to look up.
  EXPECT_GT(needed.size(), 100u);
  for (const std::string& font : FONT_FILES) {
    TTF_Font* f = TTF_OpenFont((SYSTEM_FONT_DIR / font).string().c_str(), 24);
    ASSERT_NE(f, nullptr) << font;
    // EXPECT rather than ASSERT lets one run list all the characters a font lacks.
    for (char32_t cp : needed)
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << font << " lacks U+" << std::hex << int(cp);
    TTF_CloseFont(f);
  }
  TTF_Quit();
}

}  // namespace
}  // namespace tulvi::content
