// Brush assets: the content's chains load, bad ones are refused with a log.
#include <gtest/gtest.h>

#include "brush_fixture.h"
#include "engine/core/log.h"
#include "game/sketchbook/brush/filter_registry.h"
#include "game/sketchbook/brush/filters/linear_interpolator.h"
#include "game/sketchbook/brush/filters/stroke_filters.h"
#include "game/sketchbook/brush/render/render_filters.h"

namespace tulvi::game::sketchbook {
namespace {

using nlohmann::json;

// Loads brushes by name from the content or builds them from JSON written in place, then checks
// the resulting filter chain or the message logged on refusal. A refused brush comes back as an
// empty pointer, so those checks pair the empty result with a fragment of the log. The log capture
// has to be opened before the call it observes. Filter types are looked up in a registry reached
// through static calls, so what one case registers can matter to whatever runs after it in the
// process.
TEST(BrushAssets, TheContentsDrawingBrushesLoad) {
  engine::TestHarness h;
  for (const char* name :
       {"CrayonTool", "BrushTool", "PatternTwinkle", "FillTool", "PatternTexture", "StampTool", "EraserTool"}) {
    BrushPtr brush = BrushAssets::LoadOrNull(name);
    ASSERT_TRUE(brush) << name;
    EXPECT_EQ(brush->name, name);
    EXPECT_TRUE(brush->startFilter);
    // The local pointer still holds the brush here, which is the condition for a second load to
    // return the same object.
    EXPECT_EQ(BrushAssets::LoadOrNull(name), brush) << "the same brush while held";
  }
  BrushPtr crayon = BrushAssets::LoadOrNull("CrayonTool");
  EXPECT_EQ(crayon->baseSize, engine::Vector2(34, 34));
  // The index depends on the order of filters in the CrayonTool asset: a filter inserted before it
  // makes the cast null, and the assertion then stops before spacing is read.
  auto* linear = dynamic_cast<LinearInterpolator*>(crayon->filters[2].get());
  ASSERT_TRUE(linear);
  EXPECT_EQ(linear->spacing.value, 4);
  auto* render = dynamic_cast<RenderSwatch*>(crayon->filters.back().get());
  ASSERT_TRUE(render && render->regionMaterial);
  EXPECT_EQ(render->regionMaterial->shaderName(), "Brush/RegionTint");
  EXPECT_TRUE(render->regionMaterial->GetTexture("_MainTex")) << "the tip texture resolved";
}

TEST(BrushAssets, TheMagnifierNeedsTheCamerasFilterRegistered) {
  engine::TestHarness h;
  // The refusal shows only while the type has no entry, so this half is skipped if something
  // registered it earlier.
  if (!FilterRegistry::Find("CameraControlFilter")) {
    engine::LogCapture log;
    EXPECT_FALSE(BrushAssets::LoadOrNull("MagnifierTool"));
    EXPECT_TRUE(log.ContainsFragment("unknown filter type \"CameraControlFilter\""));
  }
  FilterRegistry::Register("CameraControlFilter", [](FilterFields& f) -> std::unique_ptr<Filter> {
    f.Float("screenMagnitudeToCameraStepRatio", 1);
    return std::make_unique<RemoveAllTempPoints>();  // a stand-in: the camera's folder has the real one
  });
  // If the block above ran, the same name was refused moments ago, so this also shows that a
  // failed load does not stick.
  EXPECT_TRUE(BrushAssets::LoadOrNull("MagnifierTool"));
}

TEST(BrushAssets, BadAssetsAreRefused) {
  engine::TestHarness h;
  const json spacing = {{"propertyType", 0}, {"value", 4}};
  // Links are indices into the filters list, and -1 means no link. With one filter only 0 is
  // valid, so 5 and 3 are refused; in the cycle, 0 leads to 1 and 1 back to 0.
  struct Case {
    const char* what;
    json asset;
    const char* logged;
  } cases[] = {
      {"a link outside the chain",
       {{"startFilter", 0}, {"filters", {{{"type", "RemoveAllTempPoints"}, {"nextFilter", 5}}}}},
       "is no filter of the brush"},
      {"no start", {{"startFilter", -1}, {"filters", {{{"type", "RemoveAllTempPoints"}}}}}, "needs a startFilter"},
      {"unknown type", {{"startFilter", 0}, {"filters", {{{"type", "PaintEverything"}}}}}, "unknown filter type"},
      {"a filter without type", {{"startFilter", 0}, {"filters", {{{"nextFilter", -1}}}}}, "needs a type"},
      {"a cycle",
       {{"startFilter", 0},
        {"filters",
         {{{"type", "RemoveAllTempPoints"}, {"nextFilter", 1}}, {{"type", "DrawFirstPoint"}, {"nextFilter", 0}}}}},
       "leads back into itself"},
      {"a branch back to itself",
       {{"startFilter", 0}, {"filters", {{{"type", "IsDefaultColorOpaque"}, {"yes", 0}, {"no", -1}}}}},
       "leads back into itself"},
      {"a branch outside the chain",
       {{"startFilter", 0}, {"filters", {{{"type", "IsDefaultColorOpaque"}, {"yes", 3}}}}},
       "is no filter of the brush"},
      {"a field of the wrong type",
       {{"startFilter", 0}, {"filters", {{{"type", "LinearInterpolator"}, {"spacing", {{"value", "four"}}}}}}},
       "must be a number"},
      {"a link that is no number",
       {{"startFilter", 0}, {"filters", {{{"type", "RemoveAllTempPoints"}, {"nextFilter", "1"}}}}},
       "is no filter of the brush"},
      {"no filters", {{"startFilter", 0}}, "needs a list of filters"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, because several expect the same fragment and an earlier
    // message could otherwise satisfy a later one.
    engine::LogCapture log;
    EXPECT_FALSE(BrushAssets::BuildOrNull(c.asset, "test")) << c.what;
    EXPECT_TRUE(log.ContainsFragment(c.logged)) << c.what;
  }
  // The counterpart to the "four" case: the same filter type builds once the spacing value is the
  // number 4.
  EXPECT_TRUE(BrushAssets::BuildOrNull(
      {{"startFilter", 0}, {"filters", {{{"type", "LinearInterpolator"}, {"spacing", spacing}}}}}, "test"));
}

TEST(BrushAssets, AMissingBrushIsLogged) {
  engine::TestHarness h;
  engine::LogCapture log;
  EXPECT_FALSE(BrushAssets::LoadOrNull("NoSuchTool"));
  EXPECT_TRUE(log.ContainsFragment("NoSuchTool"));
}

TEST(LineConfig, WithoutABrushItSaysSo) {
  engine::TestHarness h;
  engine::LogCapture log;
  engine::GameObject::Create("Tool")->AddComponent<LineConfig>();
  h.RunFrames(1);
  // The trailing space belongs to the text searched for.
  EXPECT_TRUE(log.Contains("you must provide default Brush tool here "));
}

}  // namespace
}  // namespace tulvi::game::sketchbook
