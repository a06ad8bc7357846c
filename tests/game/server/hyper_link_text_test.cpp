// Tapping a link of a rich-text label opens its address in the native web view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "game/native/dummy_native_manager.h"
#include "game/native/native_manager.h"
#include "game/server/hyper_link_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace tulvi::game::server {
namespace {

// Stands in for the native bridge and keeps the addresses it is asked to open, in order, so no web
// view is needed.
class WebViewRecorder : public native::DummyNativeManager {
 public:
  void OpenWebView(std::string_view url) override { opened.emplace_back(url); }
  std::vector<std::string> opened;
};

class HyperLinkTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(engine::Font::Default(), nullptr) << "the Nanum fonts are needed";
    // `bridge` stays null until the factory has run, which is why the tests call NativeBridge()
    // before they look at it. The object owns the component; the fixture just points to it.
    native::NativeManager::SetFactory([this](engine::GameObject& object) -> native::NativeEvent* {
      bridge = object.AddComponent<WebViewRecorder>();
      return bridge;
    });
    engine::RectTransform* rt =
        engine::testing::UiFixture::MakeRect("Terms", f.canvas->GetTransform(), {0, 0}, {1000, 100});
    label = rt->GetGameObject()->AddComponent<engine::Text>();
    label->SetFontSize(28);
    // Centring puts the single line of text at the middle height of the rectangle, the height that
    // PointOver scans.
    label->alignment = engine::ETextAnchor::MiddleCenter;
    link = rt->GetGameObject()->AddComponent<HyperLinkText>();
    link->SetMessage("Please read the <link=\"https://www.vornik.com/policy/en/service\">Terms of Service</link>.");
    f.h.RunFrames(1);
  }
  void TearDown() override { native::NativeManager::SetFactory(nullptr); }

  // A point on the middle line of the label whose link (or none) is `wanted`.
  engine::Vector2 PointOver(const std::optional<std::string>& wanted) {
    engine::RectTransform* rt = label->GetRectTransform();
    // Walks the 1000 units of width from the left edge in steps of 2 and takes the first match.
    // The text is centred and shorter than the label, so asking for std::nullopt finds a spot in
    // the free margin.
    for (float x = -500; x <= 500; x += 2) {
      const engine::Vector3 world = rt->TransformPoint({x, 0, 0});
      if (label->LinkAt(world) == wanted) return f.PointOf(world);
    }
    // FAIL() cannot be used in a function that returns a value, so the failure is recorded and a
    // dummy point returned.
    ADD_FAILURE() << "no such point";
    return {0, 0};
  }

  engine::testing::UiFixture f;
  WebViewRecorder* bridge = nullptr;
  engine::Text* label = nullptr;
  HyperLinkText* link = nullptr;
};

TEST_F(HyperLinkTextTest, ATapOnALinkOpensItsAddress) {
  native::NativeManager::NativeBridge();
  ASSERT_TRUE(bridge);
  f.Tap(PointOver(std::string("https://www.vornik.com/policy/en/service")));
  EXPECT_EQ(bridge->opened, std::vector<std::string>{"https://www.vornik.com/policy/en/service"});
}

TEST_F(HyperLinkTextTest, ATapBesideTheLinksOpensNothing) {
  native::NativeManager::NativeBridge();
  f.Tap(PointOver(std::nullopt));
  EXPECT_TRUE(bridge->opened.empty());
}

TEST_F(HyperLinkTextTest, ANewMessageMovesTheLinks) {
  native::NativeManager::NativeBridge();
  // The link now starts the line instead of standing in its middle, so the areas found for the
  // first message no longer fit. The point is searched again after the change, and the tap must
  // yield the new address alone.
  link->SetMessage("<link=\"https://www.vornik.com/policy/en/privacy\">Privacy Policy</link> and nothing else");
  EXPECT_EQ(label->GetText(),
            "<link=\"https://www.vornik.com/policy/en/privacy\">Privacy Policy</link> and nothing else");
  f.Tap(PointOver(std::string("https://www.vornik.com/policy/en/privacy")));
  EXPECT_EQ(bridge->opened, std::vector<std::string>{"https://www.vornik.com/policy/en/privacy"});
}

}  // namespace
}  // namespace tulvi::game::server
