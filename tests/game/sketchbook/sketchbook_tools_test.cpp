// The tool column, the pickers and the stickers of the colouring scene, tapped with fingers.
#include <gtest/gtest.h>

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/sketchbook/tools/color_icon_generator.h"
#include "game/sketchbook/tools/tool_button.h"
#include "tests/game/sketchbook/sketchbook_scene_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

// Both are canvas pixels from the bottom-left corner, and they lie in different regions of the
// page, so a fill that starts at SKY must leave GRASS white.
constexpr Vector2 SKY{450, 450};
constexpr Vector2 GRASS{100, 60};
// Tool positions double as the number in the "Canvas/Tool<n>" path and as the index for
// Pickers()->Button(), so they must follow the order of the scene's tool column.
constexpr int CRAYON = 0, BRUSH = 1, FILL = 3, STAMP = 5, ERASER = 6;
// Swatch indexes, used by TapSwatch as the number in the "icon<n>" path.
constexpr int RAINBOW = 0, RED = 1;

// The helpers read the live scene, so each test has to call Open() before using them.
class SketchbookToolsTest : public SketchbookSceneTest {
 protected:
  engine::GameObject* Picker(const char* name) { return h().Find(std::string("Canvas/PickerRoot/") + name); }
  float PanelAlpha() { return Pickers()->objPickerRoot->alpha; }
  engine::Color32 Origin(int x, int y) { return Surface()->originTexture->GetPixel(x, y); }
  // The sprite renderers of the stickers, bottom to top.
  std::vector<engine::SpriteRenderer*> StickerRenderers() {
    std::vector<engine::SpriteRenderer*> out;
    // Relies on the layer's child order matching the stacking order. The pointers are raw and
    // dangle once a sticker is destroyed, so a test that erases stickers takes Refs from them
    // first.
    engine::Transform* layer = Stickers()->GetTransform();
    for (int i = 0; i < layer->ChildCount(); ++i)
      out.push_back(layer->GetChild(i)->GetGameObject()->GetComponent<engine::SpriteRenderer>());
    return out;
  }
};

TEST_F(SketchbookToolsTest, TheFirstToolIsChosenWithItsColourPickerOpen) {
  Open();
  EXPECT_EQ(Pickers()->GetCurrentBrushPosition(), CRAYON);
  EXPECT_EQ(Tool()->brush->name, "CrayonTool");
  EXPECT_TRUE(Picker("ColorPicker")->ActiveSelf());
  EXPECT_FLOAT_EQ(PanelAlpha(), 1);
  EXPECT_TRUE(Pickers()->objArrow->ActiveSelf());
}

TEST_F(SketchbookToolsTest, TheEraserHidesEveryPickerAndTheArrow) {
  Open();
  SelectTool(ERASER);
  EXPECT_EQ(Tool()->brush->name, "EraserTool");
  // A panel closed by a second tap on its tool also has alpha 0, so the pickers' own active flags
  // are checked as well.
  EXPECT_FLOAT_EQ(PanelAlpha(), 0);
  for (const char* picker : {"ColorPicker", "PatternPicker", "StampPicker"})
    EXPECT_FALSE(Picker(picker)->ActiveSelf());
  EXPECT_FALSE(Pickers()->objArrow->ActiveSelf());
}

TEST_F(SketchbookToolsTest, TappingTheChosenToolAgainClosesAndOpensThePanel) {
  Open();
  // Open() leaves the crayon chosen with its panel open, so this first tap is already the repeated
  // one and closes the panel; the next opens it.
  SelectTool(CRAYON);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0);
  SelectTool(CRAYON);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1);
  EXPECT_TRUE(Picker("ColorPicker")->ActiveSelf());
}

TEST_F(SketchbookToolsTest, ReturningToAColourToolRestoresTheSwatchLastChosenForIt) {
  Open();
  auto* colours = Pickers()->colorGenerator.Get();
  // Two different swatches, 5 for the crayon and 8 for the brush, show that each tool remembers
  // its own choice rather than sharing the latest one.
  TapSwatch("ColorPicker", 5);
  SelectTool(BRUSH);
  TapSwatch("ColorPicker", 8);
  EXPECT_EQ(Tool()->color.Color(), colours->ColorOf(8));
  SelectTool(CRAYON);
  EXPECT_EQ(Tool()->brush->name, "CrayonTool");
  EXPECT_EQ(Tool()->color.Color(), colours->ColorOf(5));
  EXPECT_EQ(colours->SelectedIndex(), 5);
  SelectTool(BRUSH);
  EXPECT_EQ(Tool()->color.Color(), colours->ColorOf(8));
}

TEST_F(SketchbookToolsTest, TheRainbowSwatchPaintsTheReferenceColoursInsideTheTouchedRegion) {
  Open();
  SelectTool(FILL);
  TapSwatch("ColorPicker", RAINBOW);
  EXPECT_TRUE(Pickers()->Button(FILL)->IsRecoverMaterial());
  h().RunSeconds(0.5);  // the panel fades away
  TapPixel(SKY.x, SKY.y);
  h().RunFrames(2);
  // One tap has to reach all three points, two of them far from the finger; each channel may
  // differ from the reference texture by up to 2.
  for (Vector2 p : {SKY, Vector2{900, 480}, Vector2{60, 300}}) {
    const engine::Color32 painted = Pixel(p.x, p.y), origin = Origin(p.x, p.y);
    EXPECT_NEAR(painted.r, origin.r, 2) << p.x << "," << p.y;
    EXPECT_NEAR(painted.g, origin.g, 2);
    EXPECT_NEAR(painted.b, origin.b, 2);
  }
  EXPECT_TRUE(IsWhite(Pixel(GRASS.x, GRASS.y))) << "another region stays as it was";
  // A plain colour again: the tool paints normally.
  SelectTool(FILL);
  SelectTool(FILL);
  TapSwatch("ColorPicker", RED);
  EXPECT_FALSE(Pickers()->Button(FILL)->IsRecoverMaterial());
}

TEST_F(SketchbookToolsTest, AStampOnAStickerStacksASecondOneOnTop) {
  Open();
  SelectTool(STAMP);
  h().RunSeconds(0.5);
  TapPixel(500, 300);
  h().RunFrames(1);
  // The same point again, so the finger lands on the first sticker. The two end up at equal
  // positions and only the sorting order tells them apart.
  TapPixel(500, 300);
  h().RunFrames(1);
  std::vector<engine::SpriteRenderer*> stickers = StickerRenderers();
  ASSERT_EQ(stickers.size(), 2u);
  EXPECT_GT(stickers[1]->sortingOrder(), stickers[0]->sortingOrder());
  EXPECT_EQ(stickers[0]->GetTransform()->Position(), stickers[1]->GetTransform()->Position());
  // No stroke was made here: stickers alone bring up the save button. It may already be showing,
  // so the wait runs only if it is not.
  EXPECT_TRUE(Controller()->IsSaveButtonShown() ||
              h().RunUntil([this] { return Controller()->IsSaveButtonShown(); }, 60));
}

TEST_F(SketchbookToolsTest, AnEraserTapRemovesOnlyTheTopmostStickerUnderTheFinger) {
  Open();
  SelectTool(STAMP);
  h().RunSeconds(0.5);
  TapPixel(500, 300);
  TapPixel(500, 300);
  TapPixel(500, 60);  // a sticker below the finger, not under it
  h().RunFrames(1);
  // A collider under the finger that is no sticker.
  engine::GameObject* other = engine::GameObject::Create("NotASticker");
  other->GetTransform()->SetPosition({World(500, 300).x, World(500, 300).y, 0});
  // Centred on (500, 300), the box covers canvas x 300 to 700 and y 100 to 500, which includes the
  // eraser tap at (500, 320) but not the sticker at (500, 60).
  other->AddComponent<engine::BoxCollider2D>()->size = {400, 400};
  std::vector<engine::SpriteRenderer*> before = StickerRenderers();
  ASSERT_EQ(before.size(), 3u);
  // Refs can still be asked IsAlive() after the eraser has destroyed their objects.
  engine::Ref<engine::GameObject> bottom = before[0]->GetGameObject(), top = before[1]->GetGameObject(),
                                  below = before[2]->GetGameObject();
  SelectTool(ERASER);
  TapPixel(500, 320);
  h().RunFrames(1);
  EXPECT_FALSE(top.IsAlive());
  EXPECT_TRUE(bottom.IsAlive());
  EXPECT_TRUE(below.IsAlive());
  EXPECT_NE(engine::GameObject::Find("NotASticker"), nullptr);
  EXPECT_FALSE(Controller()->HasUndo()) << "removing a sticker paints nothing";
  // With the top sticker gone, the same tap now reaches the one it covered.
  TapPixel(500, 320);
  h().RunFrames(1);
  EXPECT_FALSE(bottom.IsAlive());
  EXPECT_TRUE(below.IsAlive());
}

TEST_F(SketchbookToolsTest, AnEraserTapOnAnEmptyCanvasDrawsAnEraserDot) {
  Open();
  SelectTool(FILL);
  TapSwatch("ColorPicker", RED);
  h().RunSeconds(0.5);
  TapPixel(SKY.x, SKY.y);
  h().RunFrames(1);
  ASSERT_FALSE(IsWhite(Pixel(SKY.x, SKY.y)));
  SelectTool(ERASER);
  TapPixel(SKY.x, SKY.y);
  h().RunFrames(1);
  EXPECT_TRUE(IsWhite(Pixel(SKY.x, SKY.y)));
  // Still coloured 80 pixels away, so the eraser left a dot and did not empty the whole filled
  // region.
  EXPECT_FALSE(IsWhite(Pixel(SKY.x + 80, SKY.y)));
  // One step for the fill and one for the eraser dot.
  EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(SketchbookToolsTest, StickersAreNotPartOfUndoButAClearRemovesThemWithThePaint) {
  Open();
  Stroke({300, 460}, {600, 460});
  SelectTool(STAMP);
  h().RunSeconds(0.5);
  TapPixel(700, 300);
  h().RunFrames(1);
  ASSERT_EQ(Stickers()->StickerCount(), 1);
  // The sticker came after the stroke, yet a single undo takes back the stroke, so placing the
  // sticker added no step of its own.
  Controller()->Undo();
  EXPECT_TRUE(IsWhite(Pixel(450, 460)));
  EXPECT_EQ(Stickers()->StickerCount(), 1);
  Controller()->Redo();
  EXPECT_FALSE(IsWhite(Pixel(450, 460)));

  TapUi("Canvas/BtnClear");
  h().RunFrames(1);
  EXPECT_TRUE(IsWhite(Pixel(450, 460)));
  EXPECT_EQ(Stickers()->StickerCount(), 0);
  // The clear is itself a history entry, so the count is compared with its value after the first
  // clear, not with zero.
  const size_t steps = Surface()->GetUndoManager()->HistoryCount();
  Controller()->ClearCanvasInternal(false);
  EXPECT_EQ(Surface()->GetUndoManager()->HistoryCount(), steps) << "a second clear in a row adds no step";
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
