// The kinds besides the one-button notice that lay themselves out around their title (an icon above it, a
// sub-title or the gate's circles below it): a five-line title instead of a one-line one makes the panel
// taller by exactly the title's extra height, the title keeps its distance to the panel's top and what
// sits below it (the button, the gate's circles) keeps its distance to the panel's bottom.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/kidslock.h"
#include "game/popup/popup_extension.h"
#include "game/popup/popup_layout.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::RectTransform;
using testing::PopupTest;

// The parts of a popup the rule places, found after it is built.
struct Parts {
  engine::Ref<PopupBase> popup;
  RectTransform* panel = nullptr;
  RectTransform* title = nullptr;
  engine::Text* titleText = nullptr;
  RectTransform* below = nullptr;  // the lowest part, kept at a fixed distance from the panel's bottom
};

struct GrowthCase {
  const char* name;
  // Opens the kind with the given title (line breaks included).
  std::function<Parts(PopupExtension&, const std::string&)> open;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
  *os << c.name;
}

template <typename T>
Parts PartsOf(T* popup, RectTransform* below) {
  Parts parts;
  parts.popup = engine::Ref<PopupBase>(popup);
  parts.panel = PopupLayout::RectOf(popup->backgroundImage.Get());
  parts.title = PopupLayout::RectOf(popup->titleText.Get());
  parts.titleText = popup->titleText.Get();
  parts.below = below;
  return parts;
}

struct Measured {
  int lines = 0;
  float panelHeight = 0, titleHeight = 0;
  float topGap = 0;     // panel top to title top
  float bottomGap = 0;  // bottom of the lowest part to panel bottom
};

// World corners: bottom-left, top-left, top-right, bottom-right.
float Top(const RectTransform* r) {
  return r->GetWorldCorners()[1].y;
}
float Bottom(const RectTransform* r) {
  return r->GetWorldCorners()[0].y;
}

class PopupGrowthTest : public PopupTest, public ::testing::WithParamInterface<GrowthCase> {
 protected:
  Measured Measure(const std::string& title) {
    Parts parts = GetParam().open(Manager().Extension(), title);
    EXPECT_TRUE(parts.popup);
    if (!parts.popup) return {};
    // Past the opening animation, with the rule applied on the frames since.
    h.RunSeconds(0.5);
    engine::UISystem::UpdateCanvases();
    Measured m;
    m.lines = parts.titleText->LineCount();
    m.panelHeight = Top(parts.panel) - Bottom(parts.panel);
    m.titleHeight = Top(parts.title) - Bottom(parts.title);
    m.topGap = Top(parts.panel) - Top(parts.title);
    m.bottomGap = Bottom(parts.below) - Bottom(parts.panel);
    Manager().DestroyPopup();
    h.RunFrames(1);
    return m;
  }
};

TEST_P(PopupGrowthTest, AFiveLineTitleGrowsThePanelByExactlyItsExtraHeight) {
  const Measured one = Measure("Line one");
  const Measured five = Measure("Line one\nLine two\nLine three\nLine four\nLine five");
  EXPECT_EQ(one.lines, 1);
  EXPECT_EQ(five.lines, 5);
  ASSERT_GT(one.titleHeight, 0);
  EXPECT_GT(five.titleHeight, one.titleHeight * 4);
  const float tolerance = 1e-3f * five.panelHeight;
  EXPECT_NEAR(five.panelHeight - one.panelHeight, five.titleHeight - one.titleHeight, tolerance);
  EXPECT_NEAR(five.topGap, one.topGap, tolerance);
  EXPECT_NEAR(five.bottomGap, one.bottomGap, tolerance);
  EXPECT_GT(one.bottomGap, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PopupGrowthTest,
    ::testing::Values(GrowthCase{"Exception",
                                 [](PopupExtension& e, const std::string& title) {
                                   Exception* p = e.CreateRPCExceptionOrNull(title, "OK", nullptr);
                                   return p ? PartsOf(p, PopupLayout::RectOf(p->confirmButton.Get()))
                                            : Parts{};
                                 }},
                      GrowthCase{"Home",
                                 [](PopupExtension& e, const std::string& title) {
                                   Home* p = e.CreateHomeOrNull(title, "Your drawing stays", "OK", nullptr);
                                   return p ? PartsOf(p, PopupLayout::RectOf(p->confirmButton.Get()))
                                            : Parts{};
                                 }},
                      GrowthCase{"Kidslock",
                                 [](PopupExtension& e, const std::string& title) {
                                   // The question's placeholders go on the first line.
                                   Kidslock* p =
                                       e.CreateKidslockOrNull("{0} {1} {2} " + title, "Y", "G", "B", nullptr);
                                   return p ? PartsOf(p, p->buttonsRect.Get()) : Parts{};
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tulvi::game::popup
