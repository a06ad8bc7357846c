/*
 * Parses short XML texts held in memory and walks the resulting elements by name, order, parent
 * and attribute. ParseOrNull gives something that tests as false for malformed input, so the tests
 * assert the document before they use it. A lookup that misses gives an element that also tests as
 * false.
 */
#include "engine/io/xml_document.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

TEST(XmlDocument, ElementsTextAndAttributesInDocumentOrder) {
  // The text opens with the three bytes of a UTF-8 byte order mark, which must not stop the
  // declaration after it from being read.
  auto doc = XmlDocument::ParseOrNull(
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<data lang=\"ko\">\n"
      "  <confirm>확인</confirm>\n"
      "  <!-- a comment -->\n"
      "  <exit_app>A\\nB</exit_app>\n"
      "  <rich>Hello <b>big</b> world<![CDATA[ <raw> ]]>&amp;</rich>\n"
      "  <x:scoped xmlns:x=\"urn:x\" a=\"1\" b=\"two\"/>\n"
      "</data>");
  ASSERT_TRUE(doc);
  XmlElement root = doc->Root();
  EXPECT_EQ(root.Name(), "data");
  EXPECT_EQ(root.Attribute("lang"), "ko");
  EXPECT_FALSE(root.Attribute("missing"));
  auto children = root.Children();
  // The comment and the white space between the tags do not count as children, which leaves four
  // elements.
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0].Name(), "confirm");
  EXPECT_EQ(children[0].InnerText(), "확인");
  EXPECT_EQ(children[1].InnerText(), "A\\nB");  // the reader keeps backslash-n as written
  // The text of nested elements, CDATA and decoded entities is joined in document order: "Hello ",
  // "big", " world", " <raw> " and "&".
  EXPECT_EQ(children[2].InnerText(), "Hello big world <raw> &");
  EXPECT_EQ(children[3].Name(), "x:scoped");
  EXPECT_EQ(children[3].LocalName(), "scoped");
  EXPECT_EQ(children[3].InnerText(), "");
  const auto attributes = children[3].Attributes();
  // The xmlns:x declaration counts as an attribute and comes first, so a is at index 1 and b at
  // index 2.
  ASSERT_EQ(attributes.size(), 3u);
  EXPECT_EQ(attributes[1].first, "a");
  EXPECT_EQ(attributes[2].second, "two");
  EXPECT_EQ(children[2].Child("b").InnerText(), "big");
  EXPECT_EQ(children[2].Child("b").Parent().Name(), "rich");
  EXPECT_FALSE(root.Parent());
  EXPECT_FALSE(root.Child("nothing"));
  // Asking a missed child for its text gives an empty string, so calls can be chained without a
  // check between them.
  EXPECT_EQ(root.Child("nothing").InnerText(), "");
}

TEST(XmlDocument, FindFirstSearchesInDocumentOrder) {
  auto doc = XmlDocument::ParseOrNull("<root><a><data id=\"1\"/></a><data id=\"2\"/></root>");
  ASSERT_TRUE(doc);
  // The data element inside a opens before the one directly under the root, so document order wins
  // over depth.
  EXPECT_EQ(doc->FindFirst("data").Attribute("id"), "1");
  // The search includes the root element itself.
  EXPECT_EQ(doc->FindFirst("root").Name(), "root");
  EXPECT_FALSE(doc->FindFirst("none"));
  auto leaf = XmlDocument::ParseOrNull("<only/>");
  ASSERT_TRUE(leaf);
  EXPECT_FALSE(leaf->FindFirst("data"));
}

TEST(XmlDocument, MalformedDocumentsYieldNothing) {
  std::string nested;
  for (int i = 0; i < 20000; ++i) nested += "<a>";
  for (int i = 0; i < 20000; ++i) nested += "</a>";
  const std::string cases[] = {"",        "   ",      "plain text", "<a>",
                               "<a></b>", "<a/><b/>", "<a x=1/>",   "<?xml version=\"1.0\"?>"};
  // The cases cover empty and blank input, bare text, an unclosed tag, a mismatched tag, two
  // roots, an unquoted attribute value and a declaration with no root.
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(XmlDocument::ParseOrNull(text, "table"));
    // The second argument of ParseOrNull comes back as the prefix of the logged message, which
    // tells the reader which source failed.
    EXPECT_TRUE(log.ContainsFragment("table: "));
  }
  // Entities declared in a document type are never expanded: nothing outside the document is read.
  auto entity =
      XmlDocument::ParseOrNull("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>");
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->Root().InnerText(), "&e;");
  // Deep nesting parses without recursion troubles, and the text walk copes too.
  auto doc = XmlDocument::ParseOrNull(nested);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Root().InnerText(), "");
  EXPECT_FALSE(doc->FindFirst("b"));
}

}  // namespace
}  // namespace tulvi::engine
