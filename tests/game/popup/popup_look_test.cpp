// Every popup kind drawn on the headless software screen with the game's own texts, in Korean and in
// English: the panel and its texts lie on the screen, the texts and the main button inside the panel, and
// the panel is drawn. With TULVI_POPUP_SHOTS=<folder> each frame is also written there as PNG for a person
// to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/io/image_codec.h"
#include "engine/render/screen.h"
#include "engine/render/screen_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/ui_button.h"
#include "game/popup/advertisement.h"
#include "game/popup/affiliate.h"
#include "game/popup/exception.h"
#include "game/popup/home.h"
#include "game/popup/kidslock.h"
#include "game/popup/parent_gate.h"
#include "game/popup/popup_extension.h"
#include "game/popup/privacy_policy.h"
#include "game/popup/question_format.h"
#include "game/popup/setting.h"
#include "game/popup/simple_one_button.h"
#include "game/popup/toast.h"
#include "tests/game/popup/popup_fixture.h"

namespace tulvi::game::popup {
namespace {

using engine::Rect;
using engine::Vector2;
using testing::PopupTest;

// The development server's sample promotion pictures (built beside the tests).
engine::SpritePtr ServerPicture(const std::string& name) {
  // The path starts at the build directory and not the working directory, so the test finds the
  // pictures wherever it is started from.
  auto texture =
      engine::ImageCodec::LoadFileOrNull(engine::Application::BuildDirectory() / "server" / "static" / name);
  // A picture that cannot be loaded gives a null sprite instead of stopping the test here.
  return texture ? engine::Sprite::Create(texture) : nullptr;
}

// The parameter is a language name handed to the popup fixture, so each test body runs once per
// language with that language's texts. The fixture adds a headless renderer to the engine and the
// geometry checks that compare UI parts in screen pixels.
class PopupLookTest : public PopupTest, public ::testing::WithParamInterface<const char*> {
 protected:
  PopupLookTest() : PopupTest(GetParam()) {}
  void SetUp() override {
    // Check compares against a rectangle of this same size, so the two must change together.
    screen = engine::ScreenRenderer::CreateHeadlessOrNull({1280, 720});
    ASSERT_NE(screen, nullptr);
    // The engine gets a bare pointer while the fixture keeps ownership, and from here on the
    // renderer takes part in the frames that the harness runs.
    h.GetEngine().AddSystem(screen.get(), {engine::EFramePhase::FrameStart, engine::EFramePhase::Render});
  }
  void TearDown() override {
    // The renderer leaves the engine before it is destroyed; in the other order the engine would
    // be left with a dangling pointer.
    h.GetEngine().RemoveSystem(screen.get());
    screen.reset();
    // The reset is a static call, so it concerns state that would otherwise carry over into the
    // next test.
    engine::Screen::Reset();
  }

  // The screen rectangle (pixels, origin bottom-left) of a UI part.
  Rect ScreenRect(const engine::Component* part) {
    auto* rect = dynamic_cast<const engine::RectTransform*>(part->GetTransform());
    auto* canvas = Manager().PopupCanvas()->GetComponent<engine::Canvas>();
    // The bounds start inverted, so the first corner replaces both and no real coordinate competes
    // with a starting value.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& corner : rect->GetWorldCorners()) {
      // World corners are not pixels, so the popup canvas converts each one before the bounds are
      // taken.
      const Vector2 s = canvas->WorldToScreen(corner);
      lo = glm::min(lo, s);
      hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The slack forgives rounding of up to half a pixel on each side: with an outer left edge at
  // 100, an inner edge at 99.6 passes and one at 99.4 fails.
  static bool Inside(const Rect& inner, const Rect& outer, float slack = 0.5f) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
  }

  // Lets the opening animation end, checks where things are, draws the frame (and writes it when asked).
  void Check(const std::string& name, const engine::Component* panel,
             std::vector<const engine::Component*> inner, bool lightPanel = true) {
    // One test walks through many popups, so the name in the trace tells which of them a failure
    // belongs to.
    SCOPED_TRACE(name);
    h.RunSeconds(0.5);
    const Rect screenRect{0, 0, 1280, 720};
    const Rect panelRect = ScreenRect(panel);
    EXPECT_TRUE(Inside(panelRect, screenRect))
        << "panel " << panelRect.x << "," << panelRect.y << " " << panelRect.width << "x" << panelRect.height;
    for (const engine::Component* part : inner) {
      const Rect r = ScreenRect(part);
      EXPECT_TRUE(Inside(r, panelRect))
          << part->Name() << " " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    // Drawn after the wait, so that the screenshot and the pixel test below both see the settled
    // popup.
    screen->DrawFrame();
    if (const char* folder = std::getenv("TULVI_POPUP_SHOTS")) {
      std::filesystem::create_directories(folder);
      // The language leads the file name, as in Korean_home.png, so the runs of the two languages
      // do not overwrite each other.
      screen->SaveScreenshot(std::filesystem::path(folder) / (std::string(GetParam()) + "_" + name + ".png"));
    }
    // Callers pass false for a panel that is not light, since the brightness test below would not
    // suit it.
    if (!lightPanel) return;
    // The panel's middle is drawn in the panel's cream (or the picture), not the dim background.
    auto frame = screen->ReadPixels();
    // The sample is taken on the vertical centre line, 30 pixels from the panel's yMin edge, and
    // not at the true centre, where a text may lie.
    const engine::Color32 middle =
        frame->GetPixel(static_cast<int>(panelRect.center().x), static_cast<int>(panelRect.yMin() + 30));
    // The sum must exceed 360, an average of 120 per channel: a colour of 200, 190, 180 gives 570
    // and passes, while 60, 60, 60 gives 180 and fails.
    EXPECT_GT(middle.r + middle.g + middle.b, 3 * 120) << "the panel is not drawn";
  }
  // Empties the stack and runs a frame so that the removed popups are gone before the next kind is
  // opened. Toasts are not on the stack and are left alone.
  void CloseAll() {
    while (Manager().ActiveCount() > 0) Manager().DestroyPopup();
    h.RunFrames(1);
  }

  std::unique_ptr<engine::ScreenRenderer> screen;
};

// The kinds are opened one after another, each closed before the next, so a frame shows a single
// popup. Pointers to a closed popup are not used again.
TEST_P(PopupLookTest, EveryKindLiesOnTheScreenWithItsTextsInsideItsPanel) {
  PopupExtension& ext = Manager().Extension();
  auto& texts = *localize::LocalizeResourceManager::Instance();
  const std::string confirm = TextOf("confirm");

  SimpleOneButton* exit = ext.CreateAppExitOrNull(TextOf("exit_app"), confirm, nullptr);
  Check("app_exit", exit->backgroundImage.Get(), {exit->titleText.Get(), exit->confirmButton.Get()});
  CloseAll();
  SimpleOneButton* update = ext.CreateNotificationOrNull(TextOf("update_latest"), confirm, nullptr);
  // Hidden before Check, so the popup is laid out and drawn without its exit button.
  update->HideExitButton();
  Check("update", update->backgroundImage.Get(), {update->titleText.Get(), update->confirmButton.Get()});
  CloseAll();

  Exception* internet = ext.CreateInternetExceptionOrNull(texts.GetDefaultStringByKey("internet_error"),
                                                          texts.GetDefaultStringByKey("confirm"), nullptr);
  internet->HideExitButton();
  Check("internet", internet->backgroundImage.Get(),
        {internet->titleImage.Get(), internet->titleText.Get(), internet->confirmButton.Get()});
  CloseAll();
  Exception* failed = ext.CreateRPCExceptionOrNull(texts.GetDefaultStringByKey("unknown_error"),
                                                   texts.GetDefaultStringByKey("confirm"), nullptr);
  failed->HideExitButton();
  Check("rpc_exception", failed->backgroundImage.Get(),
        {failed->titleImage.Get(), failed->titleText.Get(), failed->confirmButton.Get()});
  CloseAll();
  Exception* maintenance = ext.CreateServiceExceptionOrNull(TextOf("maintenance"), confirm, nullptr);
  Check("maintenance", maintenance->backgroundImage.Get(),
        {maintenance->titleImage.Get(), maintenance->titleText.Get(), maintenance->confirmButton.Get()});
  CloseAll();

  Home* home = ext.CreateHomeOrNull(TextOf("exit_app"), TextOf("not_available"), confirm, nullptr);
  Check("home", home->backgroundImage.Get(),
        {home->titleImage.Get(), home->titleText.Get(), home->subTitleText.Get(), home->confirmButton.Get()});
  CloseAll();

  // The two addresses are formatted into the terms first, so the panel is measured with the text
  // at its full length.
  const std::string terms = QuestionFormat::Format(
      texts.GetDefaultStringByKey("terms"), {"https://example.com/terms", "https://example.com/privacy"});
  PrivacyPolicy* consent = ext.CreatePrivacyPolicyOrNull(texts.GetDefaultStringByKey("notice"), terms,
                                                         texts.GetDefaultStringByKey("confirm"), nullptr);
  consent->HideExitButton();
  Check("privacy_policy", consent->backgroundImage.Get(),
        {consent->titleText.Get(), consent->subTitleText.Get(), consent->confirmButton.Get()});
  CloseAll();

  // The gate is opened through ParentGate and not the extension, so the question drawn is the one
  // ParentGate composes itself.
  Kidslock* gate = ParentGate::Open(nullptr);
  // The whole row of circles is checked in place of a single confirm button.
  Check("kidslock", gate->backgroundImage.Get(), {gate->titleText.Get(), gate->buttonsRect.Get()});
  CloseAll();

  Setting* setting = ext.CreateSettingOrNull(TextOf("privacypolicy"), TextOf("setting_vibrate"), "GDPR",
                                             nullptr, nullptr, nullptr, {.track = 0, .canRewind = true});
  Check("setting_gdpr", setting->backgroundImage.Get(), {setting->buttonsRectTr.Get()});
  // The same popup is checked again without the consent button; the wait inside Check gives the
  // panel time to shrink.
  setting->GdprSettingButtonSetActive(false);
  Check("setting", setting->backgroundImage.Get(), {setting->buttonsRectTr.Get()});
  CloseAll();

  Affiliate* event = ext.CreateAffiliateOrNull(ServerPicture("events/winter_festival.png"), confirm, nullptr);
  // The picture itself serves as the panel here, so the inner list is empty and only its place on
  // the screen and its brightness are tested.
  Check("affiliate", event->affiliateImage.Get(), {});
  CloseAll();
  Advertisement* app = ext.CreateAdvertisementOrNull(ServerPicture("apps/bubble_zoo.png"), "Bubble Zoo",
                                                     TextOf("goto_store"), nullptr);
  Check("advertisement", app->advertisementImage.Get(), {});
  CloseAll();

  Toast* toast = Manager().CreateToast();
  // Build comes before Show, so the toast has its parts when the message arrives.
  toast->Build();
  toast->Show(TextOf("not_available"), nullptr);
  // The last argument turns off the brightness test, which is meant for light panels.
  Check("toast", toast->Background(), {toast->MessageText()}, false);
}

// The names reach the fixture's constructor through GetParam and also become the prefixes of the
// screenshot files.
INSTANTIATE_TEST_SUITE_P(Languages, PopupLookTest, ::testing::Values("Korean", "English"));

}  // namespace
}  // namespace tulvi::game::popup
