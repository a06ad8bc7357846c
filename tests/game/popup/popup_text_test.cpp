// The text helpers of the popups: numbered places of localised formats and the colour of links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/popup/link_style.h"
#include "game/popup/question_format.h"

namespace tulvi::game::popup {
namespace {

// A place is replaced only when it is a closed pair of braces around the number of an existing
// value. With three values, {3} is out of range and stays as written, as do {x}, {} and an
// unclosed {0. A value may be used repeatedly or out of order.
TEST(QuestionFormatTest, NumberedPlacesTakeTheirValuesAndEverythingElseStays) {
  const std::vector<std::string> colours = {"노랑", "초록", "파랑"};
  struct Case {
    const char* format;
    const char* expected;
  };
  for (const Case& c : {
           Case{"[{0} → {1} → {2}]", "[노랑 → 초록 → 파랑]"},
           Case{"{2}{1}{0}", "파랑초록노랑"},
           Case{"{0} and {0}", "노랑 and 노랑"},
           Case{"no places", "no places"},
           Case{"{3} is missing", "{3} is missing"},
           Case{"{x} {} {", "{x} {} {"},
           Case{"{0", "{0"},
           Case{"}{1}{", "}초록{"},
       })
    EXPECT_EQ(QuestionFormat::Format(c.format, colours), c.expected) << c.format;
}

// The colour tag goes inside the link tag, around its text, and its hex digits come from the
// colour's channels: 0x3E, 0x8E, 0xDE gives #3E8EDE. Links that bring their own colour, links
// without a closing tag and plain text stay unchanged.
TEST(LinkStyleTest, LinksWithoutAColourGetTheLinkColour) {
  const engine::Color blue{0x3E / 255.0f, 0x8E / 255.0f, 0xDE / 255.0f, 1};
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : {
           Case{"Read <link=\"a\">terms</link>.", "Read <link=\"a\"><color=#3E8EDE>terms</color></link>."},
           Case{"<link=a>x</link><link=b>y</link>",
                "<link=a><color=#3E8EDE>x</color></link><link=b><color=#3E8EDE>y</color></link>"},
           Case{"<link=a><color=red>x</color></link>", "<link=a><color=red>x</color></link>"},
           Case{"plain", "plain"},
           Case{"<link=a>unclosed", "<link=a>unclosed"},
       })
    EXPECT_EQ(LinkStyle::Colorize(c.text, blue), c.expected) << c.text;
}

}  // namespace
}  // namespace tulvi::game::popup
