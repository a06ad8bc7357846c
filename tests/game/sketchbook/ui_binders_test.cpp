// The small controls that bind to the tool settings: sliders both ways, colour toggles and buttons, the
// rainbow along a stroke, texture and page buttons, the full-screen switch and the hidden check mark.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/testing/test_harness.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/scenes/kit/screen.h"
#include "game/scenes/kit/ui.h"
#include "game/sketchbook/brush/line_config.h"
#include "game/sketchbook/canvas/sketchbook_controller.h"
#include "game/sketchbook/tools/ui_binders.h"

namespace tulvi::game::sketchbook {
namespace {

using engine::Color;

// Tests the controls against one shared LineConfig, the tool whose settings they read and write.
// The fixture builds a camera, an event system and a canvas, and a test then puts its control at
// the screen centre, adds a binder and runs a frame before using it. Changes travel from control
// to tool through events or a per-frame push, and from tool back to slider on the next frame.
// Because the controls share one spot, an earlier one has to be deactivated before a tap is meant
// for a later one.
class UiBindersTest : public ::testing::Test {
 protected:
  UiBindersTest() {
    engine::Camera* camera = scenes::kit::MainCamera(scenes::kit::CREAM);
    scenes::kit::EventSystem();
    canvas = scenes::kit::Canvas("Canvas", nullptr, {.camera = camera, .layer = "UI"});
    tool = engine::GameObject::Create("Tool")->AddComponent<LineConfig>();
    tool->brush = std::make_shared<Brush>();
  }
  // A control of 200 x 60 at the centre of the screen.
  engine::GameObject* Control(const char* name) {
    engine::RectTransform* r = scenes::kit::Centred(name, canvas, {0, 0}, {200, 60});
    // The image gives the control a visible graphic on its rectangle; the check mark test also
    // uses it as the toggle's graphic.
    r->GetGameObject()->AddComponent<engine::Image>();
    return r->GetGameObject();
  }
  void TapCentre() {
    // Both phases are sent without a frame between them, at the point where Control places its
    // objects.
    h.Touch(0, engine::ETouchPhase::Began, 640, 360);
    h.Touch(0, engine::ETouchPhase::Ended, 640, 360);
  }

  // As a member, the harness is built before the constructor body runs, so an engine exists when
  // the objects are created.
  engine::TestHarness h;
  engine::RectTransform* canvas = nullptr;
  LineConfig* tool = nullptr;
};

TEST_F(UiBindersTest, SlidersWriteTheirValueAndShowTheSettings) {
  struct Case {
    const char* name;
    float (*read)(const LineConfig&);
    void (*set)(LineConfig&, float);
  };
  const Case cases[] = {
      {"Spacing", [](const LineConfig& c) { return c.spacing; },
       [](LineConfig& c, float v) { c.spacing = v; }},
      {"Alpha", [](const LineConfig& c) { return c.color.Alpha(); },
       [](LineConfig& c, float v) { c.color.SetAlpha(v); }},
      {"Hue", [](const LineConfig& c) { return c.color.H(); },
       [](LineConfig& c, float v) { c.color.SetH(v); }},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = Control(c.name);
    auto* slider = go->AddComponent<engine::Slider>();
    SliderValueBinder* binder = nullptr;
    if (std::string(c.name) == "Spacing") binder = go->AddComponent<BrushSpacingSliderController>();
    if (std::string(c.name) == "Alpha") binder = go->AddComponent<BrushAlphaSliderController>();
    if (std::string(c.name) == "Hue") binder = go->AddComponent<BrushHueSliderController>();
    binder->lineConfig = tool;
    // The binder gets a frame to connect to the slider, after lineConfig has been set.
    h.RunFrames(1);
    // This direction takes effect at once, through the slider's change event, with no frame in
    // between.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(c.read(*tool), 0.25f) << c.name;
    c.set(*tool, 0.75f);
    // The other direction needs a frame: the binder reads the setting and moves the slider to it.
    h.RunFrames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f) << c.name;
  }
  // The hue turns the colour: a quarter turn from red is a yellowish green.
  tool->color.SetColor({1, 0, 0, 1});
  // With full saturation and value, a hue of 1/3 is pure green, so G reaches 1.
  tool->color.SetH(1.0f / 3);
  EXPECT_NEAR(tool->color.G(), 1, 0.01f);
}

TEST_F(UiBindersTest, TheSizeSliderPushesItsValueEveryFrame) {
  engine::GameObject* go = Control("Size");
  auto* slider = go->AddComponent<engine::Slider>();
  go->AddComponent<BrushSizeSliderController>()->lineConfig = tool;
  h.RunFrames(1);
  // No change event is sent here, and the scale is then set to something else. It can become 0.4
  // only if the binder writes the slider's value during the frame, so for size the slider wins
  // over the setting.
  slider->SetValueWithoutNotify(0.4f);
  tool->scale = 1;
  h.RunFrames(1);
  EXPECT_FLOAT_EQ(tool->scale, 0.4f);
}

TEST_F(UiBindersTest, ColourTogglesAndButtonsChooseTheirColour) {
  engine::GameObject* go = Control("Toggle");
  auto* toggle = go->AddComponent<engine::Toggle>();
  auto* binder = go->AddComponent<BrushColorToggleController>();
  binder->lineConfig = tool;
  binder->color = {0, 0, 1, 1};
  h.RunFrames(1);
  toggle->SetIsOn(true);
  EXPECT_EQ(tool->color.Color(), Color(0, 0, 1, 1));

  engine::GameObject* button = Control("Button");
  // The toggle lies at the same place as the button and is hidden so that the tap reaches the
  // button.
  toggle->GetGameObject()->SetActive(false);
  auto* click = button->AddComponent<ChangeColorOnClickController>();
  click->lineConfig = tool;
  click->color = {0, 1, 0, 1};
  auto* texture = button->AddComponent<ChangeLineTextureOnClickController>();
  texture->lineConfig = tool;
  // A new texture and a new brush, since the checks below compare shared pointers, that is
  // identity and not contents.
  texture->texture = std::make_shared<engine::Texture2D>(4, 4);
  texture->brush = std::make_shared<Brush>();
  h.RunFrames(1);
  // One tap has to trigger both click components on the button.
  TapCentre();
  EXPECT_EQ(tool->color.Color(), Color(0, 1, 0, 1));
  EXPECT_EQ(tool->texture, texture->texture);
  EXPECT_EQ(tool->brush, texture->brush);
}

TEST_F(UiBindersTest, TheRainbowRunsAlongAStrokeAndStartsOverAtItsEnd) {
  engine::GameObject* go = Control("Rainbow");
  auto* toggle = go->AddComponent<engine::Toggle>();
  auto* sketchbook = engine::GameObject::Create("Sketchbook")->AddComponent<SketchbookController>();
  auto* rainbow = go->AddComponent<BrushRainbowColorToggleController>();
  rainbow->lineConfig = tool;
  rainbow->canvas = sketchbook;
  rainbow->gradient.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
  rainbow->distance = 4;
  h.RunFrames(1);
  toggle->SetIsOn(true);
  // A drag begins at position 0 of the gradient, which is its red key.
  sketchbook->onDragBegin.Invoke();
  EXPECT_EQ(tool->color.Color(), Color(1, 0, 0, 1));
  sketchbook->onDragMove.Invoke();
  // With a distance of 4, a move advances the position by 0.251. The gradient runs from red to
  // blue, so the blue channel equals the position.
  EXPECT_NEAR(rainbow->Position(), 0.251f, 1e-5f);
  EXPECT_NEAR(tool->color.B(), 0.251f, 1e-3f);
  for (int i = 0; i < 3; ++i) sketchbook->onDragMove.Invoke();  // 0.502, 0.753, past 1
  // The fourth move would reach 1.004. The position goes back to exactly 0 and does not keep the
  // 0.004 left over.
  EXPECT_FLOAT_EQ(rainbow->Position(), 0) << "past the end it starts over";
  toggle->SetIsOn(false);
  tool->color.SetColor({0, 1, 0, 1});
  sketchbook->onDragMove.Invoke();
  EXPECT_EQ(tool->color.Color(), Color(0, 1, 0, 1)) << "off, it leaves the colour alone";
}

TEST_F(UiBindersTest, AToggleHidesItsCheckMarkWhileOnAndFullScreenSwitches) {
  engine::GameObject* go = Control("Check");
  auto* toggle = go->AddComponent<engine::Toggle>();
  // The binder acts on the toggle's graphic, so one must be assigned before the first frame.
  toggle->SetGraphic(go->GetComponent<engine::Image>());
  go->AddComponent<DisableToggleGraphicThenOn>();
  h.RunFrames(1);
  toggle->SetIsOn(true);
  h.RunFrames(1);
  EXPECT_FALSE(toggle->GetGraphic()->Enabled());
  toggle->SetIsOn(false);
  h.RunFrames(1);
  EXPECT_TRUE(toggle->GetGraphic()->Enabled());

  // Clears the centre of the screen for the full-screen button.
  go->SetActive(false);
  Control("FullScreen")->AddComponent<FullScreenButtonController>();
  h.RunFrames(1);
  const bool before = engine::Screen::fullScreen();
  TapCentre();
  // The tap leaves a request to be collected, so the test looks at that and not at the current
  // mode.
  std::optional<engine::Screen::ResolutionRequest> request = engine::Screen::TakeRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->fullScreen, !before);
  // Screen state is static and would otherwise carry over into later tests.
  engine::Screen::Reset();
}

}  // namespace
}  // namespace tulvi::game::sketchbook
