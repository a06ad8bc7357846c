#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

// A run ends wherever the style changes, so this input gives six: "Response :", " ok ", "bold ",
// "red", " " and "here". The lone space between the closing bold tag and the link is a run of its
// own.
TEST(RichTextTest, SplitsMarkupIntoStyledRuns) {
  RichText r = RichText::Parse(
      "<color=green>Response :</color> ok <b>bold <color=#FF000080>red</color></b> "
      "<link=\"a/b\">here</link>");
  ASSERT_EQ(r.runs.size(), 6u);
  EXPECT_EQ(r.runs[0].text, "Response :");
  // The named green has half intensity, 0.5, not a full green channel.
  EXPECT_EQ(*r.runs[0].color, Color(0, 0.5f, 0, 1));
  EXPECT_EQ(r.runs[1].text, " ok ");
  EXPECT_FALSE(r.runs[1].color);
  EXPECT_TRUE(r.runs[2].bold);
  EXPECT_EQ(r.runs[3].text, "red");
  EXPECT_TRUE(r.runs[3].bold);
  // The last two hex digits are the alpha: 80 hex is 128, so a is 128 / 255, about 0.502.
  EXPECT_NEAR(r.runs[3].color->a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(r.runs[4].text, " ");
  // A run's link is an index into r.links, and -1 means the run belongs to no link.
  EXPECT_EQ(r.runs[4].link, -1);
  EXPECT_EQ(r.runs[5].text, "here");
  EXPECT_EQ(r.runs[5].link, 0);
  EXPECT_EQ(r.links, std::vector<std::string>{"a/b"});
  EXPECT_EQ(r.PlainText(), "Response : ok bold red here");
}

TEST(RichTextTest, UnknownOrBrokenTagsStayAsText) {
  // Each pair is the input and its expected plain text. An opening tag that is never closed still
  // counts as a tag and disappears, but a closing tag with no opener stays, and an unknown colour
  // name keeps both of its tags.
  const char* cases[][2] = {
      {"a <size=3>b", "a <size=3>b"},
      {"<color=nope>x</color>", "<color=nope>x</color>"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"<b>open", "open"},
      {"</b>stray", "</b>stray"},
      {"x<", "x<"},
  };
  for (auto& c : cases) EXPECT_EQ(RichText::Parse(c[0]).PlainText(), c[1]) << c[0];
  // With false as the second argument the markup isn't interpreted, so even valid tags come out as
  // text.
  EXPECT_EQ(RichText::Parse("<b>x</b>", false).PlainText(), "<b>x</b>");
}

class TextTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test measures text without a
  // font.
  void SetUp() override { ASSERT_NE(Font::Default(), nullptr) << "the Nanum fonts are needed"; }
  Text* MakeText(const std::string& s, Vector2 size = {400, 100}) {
    Text* t = UiFixture::MakeRect("Label", f.canvas->GetTransform(), {0, 0}, size)
                  ->GetGameObject()
                  ->AddComponent<Text>();
    t->SetFontSize(28);
    t->SetText(s);
    return t;
  }
  UiFixture f;
};

TEST_F(TextTest, MeasurementGrowsWithTheText) {
  Text* t = MakeText("Hello");
  const float one = t->PreferredWidth();
  EXPECT_GT(one, 40.0f);
  t->SetText("Hello Hello");
  // Two words and a space should measure a little over twice one word; 1.8 leaves some slack.
  EXPECT_GT(t->PreferredWidth(), one * 1.8f);
  const float lineHeight = t->PreferredHeight();
  EXPECT_GT(lineHeight, 28.0f);
  t->SetText("Hello\nHello\nHello");
  EXPECT_NEAR(t->PreferredHeight(), 3 * lineHeight, 0.01f);
  // The width is that of the widest line, so three equal lines are as wide as one.
  EXPECT_NEAR(t->PreferredWidth(), one, 0.01f);
  t->SetText("안녕하세요");
  EXPECT_GT(t->PreferredWidth(), 4 * 28.0f);  // Korean glyphs come from the font, not empty boxes
}

TEST_F(TextTest, WrapsAtTheRectangleWidth) {
  Text* t = MakeText("one two three four five six seven eight nine ten", {2000, 100});
  const float single = t->PreferredHeight();
  EXPECT_EQ(t->LineCount(), 1);
  // Only the rectangle changes here, not the text, so the line count has to follow the new width
  // without a SetText call.
  t->GetRectTransform()->SetSizeDelta({200, 100});
  EXPECT_GT(t->LineCount(), 2);
  EXPECT_NEAR(t->PreferredHeight(), single * static_cast<float>(t->LineCount()), 0.01f);
  // A Korean word longer than the line still breaks between syllables, as a long Latin word does.
  t->SetText("가나다라마바사아자차카타파하가나다라마바사아자차카타파하");
  EXPECT_GT(t->LineCount(), 2);
  t->SetText("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
  EXPECT_GT(t->LineCount(), 2);
  // With overflow allowed the 52 letters go back to a single line, although the rectangle is still
  // 200 wide.
  t->horizontalOverflow = Text::EHorizontalOverflow::Overflow;
  EXPECT_EQ(t->LineCount(), 1);
}

// The text of each laid-out line, for checking where lines break.
std::vector<std::string> LinesOf(const std::string& text, float wrapWidth) {
  auto font = Font::Default();
  if (!font) return {};
  // The 28 and 1.0f must match those in WidthOf, because the tests pass widths measured there as
  // wrapWidth here.
  const TextLayout layout = TextLayout::Build(*font, RichText::Parse(text), {28, 1.0f, true, wrapWidth});
  std::vector<std::string> lines(layout.LineCount());
  // One line can hold several runs, so their texts are joined by line index.
  for (const LaidOutRun& r : layout.runs) lines[r.line] += r.text;
  // Drops the spaces left at a break. On a line of spaces alone the search returns npos, and npos
  // + 1 wraps to 0, so the whole line is erased.
  for (auto& l : lines) l.erase(l.find_last_not_of(' ') + 1);
  return lines;
}

float WidthOf(const std::string& text) {
  auto font = Font::Default();
  // Wrapping is off, so this is the unbroken width of the text.
  return font ? TextLayout::Build(*font, RichText::Parse(text), {28, 1.0f, false, 0}).width : 0;
}

TEST(TextLayoutTest, KoreanWordsStayWholeWhileSpacelessScriptsBreakAnywhere) {
  ASSERT_TRUE(Font::Default());
  // Room for the first word and one syllable of the second: the second word moves down whole.
  const float korean = WidthOf("인터넷 연") + 2;
  EXPECT_EQ(LinesOf("인터넷 연결이", korean), (std::vector<std::string>{"인터넷", "연결이"}));
  // A Korean word longer than the line still breaks between syllables.
  EXPECT_EQ(LinesOf("인터넷연결이", WidthOf("인터넷") + 2), (std::vector<std::string>{"인터넷", "연결이"}));
  // Japanese is written without spaces and breaks between any two characters.
  EXPECT_EQ(LinesOf("こんにちは", WidthOf("こんに") + 2), (std::vector<std::string>{"こんに", "ちは"}));
}

TEST_F(TextTest, APanelGrowsAroundItsTitleByExactlyTheExtraLines) {
  // A popup layout: the title fits its text; the panel is the title's height plus a fixed margin.
  Text* title = MakeText("One line");
  auto* fitter = title->GetGameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::EFitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::EFitMode::PreferredSize;
  f.h.RunFrames(1);
  const Vector2 one = title->GetRectTransform()->Size();
  EXPECT_NEAR(one.x, title->PreferredWidth(), 0.01f);
  title->SetText("One line\nTwo\nThree\nFour\nFive");
  f.h.RunFrames(1);
  const Vector2 five = title->GetRectTransform()->Size();
  // Going from one line to five adds four line heights, and the fitted height carries no extra
  // margin that would upset the ratio.
  EXPECT_NEAR(five.y - one.y, 4 * one.y, 0.01f);
  // "One line" is still the widest line, so the fitted width stays put.
  EXPECT_NEAR(five.x, one.x, 0.01f);
}

TEST_F(TextTest, LinksAreFoundUnderAPoint) {
  Text* t = MakeText("Read the <link=\"privacy\">policy</link> and <link=terms>terms</link>", {1000, 100});
  t->alignment = ETextAnchor::MiddleCenter;
  f.h.RunFrames(1);
  // Sweep across the middle line of the rectangle and collect what is hit.
  RectTransform* rt = t->GetRectTransform();
  std::vector<std::string> seen;
  for (float x = -500; x <= 500; x += 2) {
    auto link = t->LinkAt(rt->TransformPoint({x, 0, 0}));
    const std::string name = link ? *link : "-";
    // Records only changes, so hundreds of samples shrink to the order in which links and gaps are
    // met.
    if (seen.empty() || seen.back() != name) seen.push_back(name);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "privacy", "-", "terms", "-"}));
  // The rectangle reaches up to y = 50, so this point is inside it but off the centred line of
  // text.
  EXPECT_FALSE(t->LinkAt(rt->TransformPoint({0, 45, 0})));  // above the line
  // Screen points work through the canvas.
  const Vector3 w = rt->TransformPoint({0, 0, 0});
  EXPECT_EQ(t->LinkAtScreenPoint({w.x, w.y}), t->LinkAt(w));
}

TEST_F(TextTest, GlyphsAreRenderedOnlyWhenSomethingChanges) {
  Text* t = MakeText("Tulvi");
  t->SetColor(Color::Red());
  UIMesh mesh;
  t->PopulateMesh(mesh);
  auto tex = std::dynamic_pointer_cast<const Texture2D>(t->MainTexture());
  ASSERT_TRUE(tex);
  int inked = 0;
  // Counts mostly opaque, pure red texels, which shows that the text colour is drawn into the
  // texture itself.
  for (const Color32& p : tex->pixels()) inked += p.a > 128 && p.r == 255 && p.g == 0;
  EXPECT_GT(inked, 50);
  const uint64_t version = tex->version();
  t->SetAlpha(0.5f);  // a fade: the vertex alpha only
  mesh.Clear();
  t->PopulateMesh(mesh);
  EXPECT_EQ(tex->version(), version);
  // 0.5 * 255 is 127.5, which rounds to 128.
  EXPECT_EQ(mesh.colors[0].a, 128);
  t->SetText("Tulvi!");
  mesh.Clear();
  t->PopulateMesh(mesh);
  // tex was fetched before the text changed, so the new glyphs must be drawn into the same texture
  // object for its version to rise.
  EXPECT_GT(tex->version(), version);
}

TEST_F(TextTest, BestFitShrinksToTheRectangle) {
  Text* t = MakeText("A rather long sentence that cannot fit", {200, 40});
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  const int size = t->CachedFontSize();
  // Best fit may go up to 40, so a result below 28 shows that the 200 x 40 rectangle limited the
  // size, not the font size set in MakeText.
  EXPECT_LT(size, 28);
  EXPECT_GE(size, 8);
}

TEST(TextLayoutTest, AnEllipsisEndsALineCutAtItsWidth) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  auto lay = [&](const std::string& text, float width) {
    return TextLayout::Build(*font, RichText::Parse(text), {28, 1.0f, false, 0, width});
  };
  auto textOf = [](const TextLayout& l) {
    std::string all;
    for (const LaidOutRun& r : l.runs) all += r.text;
    return all;
  };
  // Cut inside the second style's run: what fits stays, trailing spaces go, the ellipsis ends the line.
  const float width = WidthOf("Join the fest\u2026");
  const TextLayout cut = lay("<b>Join</b> the festival and find every egg", width);
  EXPECT_EQ(cut.LineCount(), 1);
  EXPECT_LE(cut.width, width);
  EXPECT_EQ(textOf(cut).rfind("\u2026"), textOf(cut).size() - 3);
  EXPECT_EQ(textOf(cut).rfind("Join the fe", 0), 0u) << textOf(cut);
  // Lines that fit are left alone; each line of several is cut on its own.
  EXPECT_EQ(textOf(lay("Join", width)), "Join");
  const TextLayout two = lay("Join the festival and find every egg\nHi", width);
  ASSERT_EQ(two.LineCount(), 2);
  EXPECT_EQ(two.runs.back().text, "Hi");
  // No room at all still says the text was cut.
  EXPECT_EQ(textOf(lay("Join the festival", 1)), "\u2026");
}

TEST_F(TextTest, ACaptionCutWithAnEllipsisStaysOnOneLineInsideItsRectangle) {
  Text* t = MakeText(std::string(2000, 'w') + " and more", {300, 50});
  t->horizontalOverflow = Text::EHorizontalOverflow::Ellipsis;
  EXPECT_GT(t->PreferredWidth(), 300.0f);  // measured whole, so a fitter can grow it up to its limit
  EXPECT_EQ(t->LineCount(), 1);
  UIMesh mesh;
  t->PopulateMesh(mesh);
  auto tex = std::dynamic_pointer_cast<const Texture2D>(t->MainTexture());
  ASSERT_TRUE(tex);
  const float scale = f.canvas->ScaleFactor();
  EXPECT_LE(tex->width(), static_cast<int>(std::ceil(300 * scale)) + 2);
}

TEST_F(TextTest, AHugeTextIsDrawnWithinBoundedWork) {
  std::string huge;
  while (huge.size() < 3'000'000) huge += "Join the festival \uCD95\uC81C ";
  LogCapture log;
  Text* t = MakeText(huge, {1000, 300});
  t->alignment = ETextAnchor::MiddleCenter;
  EXPECT_EQ(t->GetText(), huge);
  auto cutNotes = [&] {
    int n = 0;
    for (const LogEntry& e : log.Entries())
      n += e.message.find("only the first 10000 are drawn") != std::string::npos;
    return n;
  };
  EXPECT_EQ(cutNotes(), 1);
  t->SetText(huge);  // the same text again: no second note
  EXPECT_EQ(cutNotes(), 1);
  // One unwrapped line far wider than any texture, then a block far taller: the texture stays within its
  // bounds and holds the part over the rectangle (ink there).
  for (auto overflow : {Text::EHorizontalOverflow::Overflow, Text::EHorizontalOverflow::Wrap}) {
    t->horizontalOverflow = overflow;
    t->verticalOverflow = Text::EVerticalOverflow::Overflow;
    UIMesh mesh;
    t->PopulateMesh(mesh);
    auto tex = std::dynamic_pointer_cast<const Texture2D>(t->MainTexture());
    ASSERT_TRUE(tex);
    EXPECT_LE(tex->width(), Text::MAX_TEXTURE_SIDE);
    EXPECT_LE(tex->height(), Text::MAX_TEXTURE_SIDE);
    EXPECT_LE(static_cast<int64_t>(tex->width()) * tex->height(), Text::MAX_TEXTURE_PIXELS);
    int inked = 0;
    for (const Color32& p : tex->pixels()) inked += p.a > 128;
    EXPECT_GT(inked, 1000);
    // The quad covers the rectangle's middle.
    ASSERT_EQ(mesh.positions.size(), 4u);
    float left = mesh.positions[0].x, right = left;
    for (const Vector2& v : mesh.positions) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
    }
    EXPECT_LT(left, -400.0f);
    EXPECT_GT(right, 400.0f);
  }
}

}  // namespace
}  // namespace tulvi::engine
