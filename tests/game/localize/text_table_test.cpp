// Reading text tables: keys from element names, values from inner text, backslash-n as line breaks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/localize/text_table.h"

namespace tulvi::game::localize {
namespace {

// The raw string keeps each backslash-n as two characters, so the table, not the C++ compiler, has
// to turn them into line breaks. The seven entries are the child elements: the XML comment is not
// counted, while the childless empty element is. CDATA keeps its link tag as text, nested markup
// such as the b element gives up only its inner text, and a namespace prefix is dropped from the
// key.
TEST(TextTableTest, EachChildOfDataIsOneText) {
  TextTable table = TextTable::Read(R"(<?xml version="1.0" encoding="utf-8"?>
<!-- a comment -->
<data>
  <confirm>OK</confirm>
  <maintenance>A\nB</maintenance>
  <terms><![CDATA[Read <link="{0}">this</link>.\nThen tap OK.]]></terms>
  <rich>Tap <b>here</b> now</rich>
  <t:prefixed xmlns:t="urn:x">local</t:prefixed>
  <empty/>
  <korean>확인</korean>
</data>)");
  EXPECT_EQ(table.Size(), 7u);
  EXPECT_EQ(table.Get("confirm"), "OK");
  EXPECT_EQ(table.Get("maintenance"), "A\nB");
  EXPECT_EQ(*table.Find("maintenance"), "A\\nB");  // kept as written; turned when handed out
  EXPECT_EQ(table.Get("terms"), "Read <link=\"{0}\">this</link>.\nThen tap OK.");
  EXPECT_EQ(table.Get("rich"), "Tap here now");
  EXPECT_EQ(table.Get("prefixed"), "local");
  EXPECT_TRUE(table.Contains("empty"));
  EXPECT_EQ(table.Get("empty"), "");
  EXPECT_EQ(table.Get("korean"), "확인");
}

// Get cannot tell a missing key from an empty text, as both give "". Contains and Find can.
TEST(TextTableTest, AMissingKeyIsTheEmptyText) {
  TextTable table = TextTable::Read("<data><confirm>OK</confirm></data>");
  EXPECT_EQ(table.Get("exit_app"), "");
  EXPECT_FALSE(table.Contains("exit_app"));
  EXPECT_EQ(table.Find("exit_app"), nullptr);
}

TEST(TextTableTest, DocumentsWithoutDataGiveAnEmptyTable) {
  const char* documents[] = {
      "<texts><confirm>OK</confirm></texts>",
      "<data><confirm>OK</confirm>",  // not well-formed
      "",
      "plain text",
  };
  for (const char* document : documents) {
    // A new capture for each document, so an entry logged for one cannot satisfy the check for the
    // next.
    engine::LogCapture log;
    TextTable table = TextTable::Read(document, "english_tulvi_text");
    EXPECT_TRUE(table.Empty()) << document;
    EXPECT_FALSE(log.Entries().empty()) << document;
  }
}

TEST(TextTableTest, ARepeatedKeyKeepsItsFirstText) {
  engine::LogCapture log;
  TextTable table = TextTable::Read("<data><a>first</a><a>second</a></data>", "table");
  EXPECT_EQ(table.Get("a"), "first");
  EXPECT_TRUE(log.ContainsFragment("\"a\" appears again"));
}

TEST(TextTableTest, LineBreaksReplaceEachBackslashNPair) {
  struct Case {
    const char* written;
    const char* shown;
  };
  // Only a backslash followed by n is replaced. A trailing backslash and a backslash-t pair stay
  // as written, and in the three characters backslash, backslash, n the first backslash stays
  // while the other two become the break.
  const Case cases[] = {
      {"A\\nB", "A\nB"},   {"\\n", "\n"},     {"A\\n\\nB", "A\n\nB"}, {"A\\", "A\\"},
      {"A\\tB", "A\\tB"}, {"\\\\n", "\\\n"}, {"no breaks", "no breaks"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextTable::ExpandLineBreaks(c.written), c.shown) << c.written;
}

}  // namespace
}  // namespace tulvi::game::localize
