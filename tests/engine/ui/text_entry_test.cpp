/*
 * Exercises the text field and the dropdown the way a user would, with taps, typed text and keys
 * sent through the fixture's harness. A field takes text only between the tap that focuses it and
 * the Return, Escape or outside tap that ends editing, so the tests keep to that order. Listeners
 * collect the reported changes, which are compared with the widget's own state. The dropdown test
 * also places a button nearby to show which taps get past the open list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::engine {
namespace {

using testing::UiFixture;

// Builds the smallest complete field: a box to tap, a text for the content and a placeholder. Both
// texts are stretched over the box, so they need no size of their own.
InputField* MakeField(UiFixture& f) {
  Image* box = f.MakeImage("Field", f.canvas->GetTransform(), {0, 100}, {400, 60});
  InputField* field = box->GetGameObject()->AddComponent<InputField>();
  RectTransform* label = UiFixture::MakeRect("Text", box->GetTransform(), {0, 0}, {0, 0});
  label->Stretch();
  field->SetTextComponent(label->GetGameObject()->AddComponent<Text>());
  RectTransform* hint = UiFixture::MakeRect("Placeholder", box->GetTransform(), {0, 0}, {0, 0});
  hint->Stretch();
  Text* placeholder = hint->GetGameObject()->AddComponent<Text>();
  placeholder->SetText("Enter a number");
  field->SetPlaceholder(placeholder);
  return field;
}

TEST(InputFieldTest, TypingAfterAClickEditsTheText) {
  UiFixture f;
  InputField* field = MakeField(f);
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  f.h.TypeText("ignored");  // not focused yet
  // Text typed without focus is dropped, not kept for later: it does not turn up after the tap
  // either.
  EXPECT_EQ(field->GetText(), "");
  f.Tap(f.PointOf(field));
  EXPECT_TRUE(field->IsFocused());
  // Platform text input is switched on with focus and, as checked further down, off again when
  // editing ends.
  EXPECT_TRUE(f.h.GetInput().TextInputActive());
  f.h.TypeText("안녕 ");
  f.h.TypeText("hi");
  EXPECT_EQ(field->GetText(), "안녕 hi");
  EXPECT_EQ(field->TextComponent()->GetText(), "안녕 hi");
  // The placeholder is hidden as soon as there is content.
  EXPECT_FALSE(field->Placeholder()->Enabled());
  // Three presses remove "i", "h" and the space, which leaves the two Korean syllables.
  f.h.Key(EKeyCode::Backspace);
  f.h.Key(EKeyCode::Backspace);
  f.h.Key(EKeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "안녕");
  // Each of these syllables takes three bytes in UTF-8, so a backspace has to remove a whole
  // character and not a byte.
  f.h.Key(EKeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "안");
  EXPECT_EQ(changes.back(), "안");
  // A click elsewhere ends editing.
  f.Tap({100, 650});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(f.h.GetInput().TextInputActive());
  // The end is reported once, with the final text, when the tap elsewhere takes the focus.
  EXPECT_EQ(ends, std::vector<std::string>{"안"});
}

TEST(InputFieldTest, ContentTypeLimitAndEscape) {
  UiFixture f;
  InputField* field = MakeField(f);
  field->contentType = InputField::EContentType::IntegerNumber;
  field->characterLimit = 4;
  f.Tap(f.PointOf(field));
  f.h.TypeText("-1a2.3-45");
  // The letter and the point are refused, and so is the second minus, which is not in front. The
  // sign counts towards the limit of 4, so nothing fits after "-123".
  EXPECT_EQ(field->GetText(), "-123");
  f.h.Key(EKeyCode::Return);
  EXPECT_FALSE(field->IsFocused());
  // Focusing again takes "-123" as the text to return to; the backspace then shortens it from the
  // end.
  f.Tap(f.PointOf(field));
  f.h.Key(EKeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "-12");
  f.h.Key(EKeyCode::Escape);  // cancels: the text from before editing comes back
  EXPECT_EQ(field->GetText(), "-123");
  EXPECT_FALSE(field->IsFocused());

  struct Case {
    InputField::EContentType type;
    const char* typed;
    const char* expected;
  };
  // The decimal field keeps one point and drops the second, the alphanumeric one drops signs and
  // spaces, and the standard one drops the line break because the field has a single line.
  const Case cases[] = {{InputField::EContentType::DecimalNumber, "-1.5.2x", "-1.52"},
                        {InputField::EContentType::Alphanumeric, "a-b_C 9!", "abC9"},
                        {InputField::EContentType::Standard, "a\nb", "ab"}};
  // 0 means no limit. With the old limit of 4, "-1.52" would be cut short.
  field->characterLimit = 0;
  for (const Case& c : cases) {
    field->SetText("");
    field->contentType = c.type;
    // Each round ends with Return, which drops the focus, so the field must be tapped again before
    // typing.
    f.Tap(f.PointOf(field));
    f.h.TypeText(c.typed);
    EXPECT_EQ(field->GetText(), c.expected) << c.typed;
    f.h.Key(EKeyCode::Return);
  }
}

TEST(InputFieldTest, MultiLineFieldsTakeNewLinesAndCallersMayUndoAChange) {
  UiFixture f;
  InputField* field = MakeField(f);
  field->lineType = InputField::ELineType::MultiLineNewline;
  // A listener that allows at most three lines by putting the previous value back.
  std::string previous;
  // Calls SetText from inside the field's own change event, so the field must accept being changed
  // while it is still reporting a change.
  field->onValueChanged.AddListener([&](const std::string& v) {
    // Three lines hold two line breaks, so the third break is the first one refused.
    if (std::count(v.begin(), v.end(), '\n') > 2)
      field->SetText(previous);
    else
      previous = v;
  });
  f.Tap(f.PointOf(field));
  f.h.TypeText("a");
  for (int i = 0; i < 4; ++i) {
    f.h.Key(EKeyCode::Return);
    f.h.TypeText("b");
  }
  // The first two breaks are accepted. The third and fourth are undone, so the "b" typed after
  // each lands on the last line and makes it "bbb".
  EXPECT_EQ(field->GetText(), "a\nb\nbbb");
  // In this line type Return adds a line instead of ending the edit.
  EXPECT_TRUE(field->IsFocused());
}

TEST(DropdownTest, ChoosingAnOptionFromTheList) {
  UiFixture f;
  Image* box = f.MakeImage("Dropdown", f.canvas->GetTransform(), {0, 200}, {300, 50});
  Dropdown* d = box->GetGameObject()->AddComponent<Dropdown>();
  RectTransform* caption = UiFixture::MakeRect("Label", box->GetTransform(), {0, 0}, {0, 0});
  caption->Stretch();
  d->SetCaptionText(caption->GetGameObject()->AddComponent<Text>());
  d->AddOptions({"Easy", "Normal", "Hard"});
  std::vector<int> values;
  d->onValueChanged.AddListener([&](int v) { values.push_back(v); });
  // The first option shows at once, before anything has been chosen.
  EXPECT_EQ(d->CaptionText()->GetText(), "Easy");

  // Something under the list: it must not get the click that picks an option.
  Button* under = f.MakeButton("Under", f.canvas->GetTransform(), {0, 100}, {300, 100});
  int underClicks = 0;
  under->onClick.AddListener([&] { ++underClicks; });

  f.Tap(f.PointOf(d));
  ASSERT_TRUE(d->IsExpanded());
  f.h.RunFrames(1);
  // The list hangs below the box: option 2 ("Hard") is the third row of 50.
  const Vector2 listTop = f.PointOf(d) + Vector2(0, 25);
  // Passes two rows of 50 and goes 25 further, to the middle of the third.
  f.Tap(listTop + Vector2(0, 2 * 50 + 25));
  EXPECT_FALSE(d->IsExpanded());
  EXPECT_EQ(d->Value(), 2);
  // A choice is reported exactly once, as the index of the option.
  EXPECT_EQ(values, std::vector<int>{2});
  EXPECT_EQ(d->CaptionText()->GetText(), "Hard");
  EXPECT_EQ(underClicks, 0);

  // A click outside the list closes it and chooses nothing.
  f.Tap(f.PointOf(d));
  f.h.RunFrames(1);
  EXPECT_TRUE(d->IsExpanded());
  f.Tap({50, 650});
  EXPECT_FALSE(d->IsExpanded());
  // Closing the list this way keeps the earlier choice.
  EXPECT_EQ(d->Value(), 2);
  EXPECT_EQ(underClicks, 0);
  // With the list closed the button gets its tap as usual, so nothing of the list is left to catch
  // it.
  f.Tap(f.PointOf(under));
  EXPECT_EQ(underClicks, 1);
}

}  // namespace
}  // namespace tulvi::engine
