// The line life cycle of InputController and the undo history it records into.
#include <gtest/gtest.h>

#include "brush_fixture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/sketchbook/brush/drawing_game_object_controller.h"
#include "game/sketchbook/brush/undo/history_button.h"

namespace tulvi::game::sketchbook {
namespace {

using engine::Vector2;
using testing::BrushFixture;

// A brush whose chain remembers every input point it saw (first / last flags, position).
class InputTest : public BrushFixture {
 protected:
  // What the chain was told in one run. Each entry stands for one run, so the index in seen
  // follows the order of the calls to the input controller.
  struct Seen {
    Vector2 at;
    bool first, last, final;
  };
  struct Recorder : FilterWithNextNode {
    std::vector<Seen>* seen;
    bool FilterBody(BrushContext& c) override {
      seen->push_back({c.BasePoints.Last()->Value().Position, c.IsFirstPointInLine, c.IsLastPointInLine,
                       c.IsFinalAcrossAllTouches()});
      // Must come after the read of Last above. Emptying the list keeps points of earlier runs
      // from piling up, since this chain has no filter that trims them.
      c.BasePoints.Clear();
      return true;
    }
  };
  InputTest() {
    auto brush = std::make_shared<Brush>();
    auto recorder = std::make_unique<Recorder>();
    recorder->seen = &seen;
    // The plain pointer is taken before the move below empties the unique_ptr. The brush's filter
    // list owns the recorder from then on.
    brush->startFilter = recorder.get();
    brush->filters.push_back(std::move(recorder));
    tool->brush = brush;
    UsePage("");
  }
  UndoManager& Undo() { return *canvas->GetUndoManager(); }
  std::vector<Seen> seen;
};

TEST_F(InputTest, ATapRunsTheChainOnceAsFirstAndLastAndIsOneUndoStep) {
  input->MakeSingleDot(tool, 3, {5, 6}, camera, true);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].first && seen[0].last);
  EXPECT_EQ(Undo().HistoryCount(), 2u);  // the page's clear, then the tap
  EXPECT_TRUE(canvas->HasUndo());
}

// The runs are recorded as begin 1, begin 2, continue 1, continue 2, so entries 2 and 3 are the
// two moves. Lifting finger 1 leaves the history at the page's clear alone, since finger 2 is
// still down.
TEST_F(InputTest, TwoFingersMakeOneUndoStepRecordedWhenTheSecondLifts) {
  input->BeginLine(tool, 1, {0, 0}, camera, true);
  input->BeginLine(tool, 2, {100, 0}, camera, true);
  input->ContinueLine(1, {10, 0}, camera, true);
  input->ContinueLine(2, {110, 0}, camera, true);
  input->EndLine(1, {20, 0});
  EXPECT_EQ(Undo().HistoryCount(), 1u);
  input->EndLine(2, {120, 0});
  EXPECT_EQ(Undo().HistoryCount(), 2u);
  // Exactly one of the open strokes answers that it is the final one: the higher line id.
  EXPECT_FALSE(seen[2].final);
  EXPECT_TRUE(seen[3].final);
}

TEST_F(InputTest, AFingerLeavingTheRectangleEndsOnlyItsOwnStrokeAtItsOwnLastPosition) {
  input->BeginLine(tool, 1, {0, 0}, camera, true);
  input->BeginLine(tool, 2, {100, 100}, camera, true);
  input->ContinueLine(1, {10, 0}, camera, true);
  input->ContinueLine(2, {110, 100}, camera, true);
  // From here the indices count anew: finger 1's forced end is 0, finger 2's move 1 and its end 2.
  seen.clear();
  input->ContinueLine(1, {-900, 0}, camera, true);  // 402 units left of the canvas edge: outside
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].at, Vector2(10, 0)) << "ended where finger 1 last was, not at finger 2's position";
  EXPECT_TRUE(seen[0].last);
  input->ContinueLine(2, {120, 100}, camera, true);
  input->EndLine(2, {130, 100});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[2].last) << "finger 2's stroke still ends";
  EXPECT_EQ(Undo().HistoryCount(), 2u);
  // Back inside: finger 1 starts a new stroke (and, alone now, a new undo step).
  input->ContinueLine(1, {-700, 0}, camera, true);
  // The input area reaches 300 beyond the canvas edge at -498, so to -798. That makes -700 inside
  // again although it is off the canvas, and -900 was outside.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[3].first);
  EXPECT_EQ(seen[3].at, Vector2(-700, 0));
  input->EndLine(1, {-690, 0});
  EXPECT_EQ(Undo().HistoryCount(), 3u);
  input->ContinueLine(1, {-680, 0}, camera, true);
  EXPECT_EQ(seen.size(), 5u) << "a lifted finger is forgotten";
}

// The canvas is 996 by 544 around the origin, so the limits are 498 + 300 = 798 across and 272 +
// 300 = 572 up. The points tried are at 848, 748 and 571.
TEST_F(InputTest, TheInputRectangleHasAMarginOf300) {
  EXPECT_FALSE(canvas->IsWithinInputRect({-498 - 350, 0}));
  EXPECT_TRUE(canvas->IsWithinInputRect({-498 - 250, 0}));
  EXPECT_TRUE(canvas->IsWithinInputRect({0, 272 + 299}));
}

TEST_F(InputTest, WithoutAnEventSystemNothingIsDrawn) {
  engine::Object::Destroy(engine::EventSystem::Current()->GetGameObject());
  // Destroying takes effect with the frame, so one has to pass before the event system is really
  // gone.
  h.RunFrames(1);
  engine::LogCapture log;
  input->BeginLine(tool, 1, {0, 0}, camera, true);
  input->MakeSingleDot(tool, 1, {0, 0}, camera, true);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(log.Count("There is no EventSystem in the scene: add one to draw"), 2);
}

TEST_F(InputTest, ScriptedStrokesFollowTheirObject) {
  auto* go = engine::GameObject::Create("Pen");
  auto* pen = go->AddComponent<DrawingGameObjectController>();
  pen->lineConfig = tool;
  pen->inputController = input;
  pen->lineId = 9;
  // The controller does not draw from its first frame on. The stroke begins once FIRST_FRAME
  // frames have run, at the object's position.
  h.RunFrames(DrawingGameObjectController::FIRST_FRAME);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen[0].first);
  go->GetTransform()->SetPosition({40, 0, 0});
  h.RunFrames(1);
  EXPECT_EQ(seen.back().at, Vector2(40, 0));
  // Switching the pen off ends the stroke in the next frame, and only that end records the undo
  // step.
  pen->SetStatus(false);
  h.RunFrames(1);
  EXPECT_TRUE(seen.back().last);
  EXPECT_EQ(Undo().HistoryCount(), 2u);
}

// --- undo ---

class UndoTest : public BrushFixture {
 protected:
  // The page comes first, so its clear is the oldest history step and each gesture adds one on
  // top. The tool is red because Painted looks at the green channel.
  UndoTest() {
    UsePage("");
    UseBrush("CrayonTool");
    tool->color.SetColor({1, 0, 0, 1});
  }
  // Gesture i paints a dot in its own place.
  void Gesture(int i) { Tap(World(50.0f + 60.0f * static_cast<float>(i), 272)); }
  // Red paint has no green, while the clear page has plenty, so a value under 128 means a dot. The
  // dots are 60 pixels apart, so that one does not cover its neighbour's sample.
  bool Painted(int i) const { return Pixel(50 + 60 * i, 272).g < 128; }
};

TEST_F(UndoTest, FiveGesturesUndoBackToTheClearPage) {
  for (int i = 0; i < 5; ++i) Gesture(i);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Painted(i)) << i;
  for (int undo = 0; undo < 5; ++undo) canvas->Undo();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Painted(i)) << i;
  engine::LogCapture log;
  canvas->Undo();
  EXPECT_TRUE(log.Contains("don't have undo"));
  // Redo brings back one step at a time: the first gesture returns and the second stays undone.
  canvas->Redo();
  EXPECT_TRUE(Painted(0));
  EXPECT_FALSE(Painted(1));
}

TEST_F(UndoTest, SixGesturesLeaveFourUndos) {
  for (int i = 0; i < 6; ++i) Gesture(i);
  int undos = 0;
  while (canvas->HasUndo()) canvas->Undo(), ++undos;
  // Five steps are left of the seven made. The page's clear and the first gesture's step went, so
  // undoing ends at the second gesture's picture and cannot reach the empty page.
  EXPECT_EQ(undos, 4);
  EXPECT_TRUE(Painted(0) && Painted(1)) << "the oldest kept step holds the first two gestures";
  EXPECT_FALSE(Painted(2));
}

// Undo leaves the second gesture as a redo step. The third gesture replaces it, so the next undo
// goes straight back to the picture with the first gesture alone.
TEST_F(UndoTest, DrawingAfterUndoDiscardsTheRedoSteps) {
  Gesture(0);
  Gesture(1);
  canvas->Undo();
  EXPECT_TRUE(canvas->HasRedo());
  Gesture(2);
  EXPECT_FALSE(canvas->HasRedo());
  EXPECT_FALSE(Painted(1));
  canvas->Undo();
  EXPECT_TRUE(Painted(0));
  EXPECT_FALSE(Painted(2));
}

// After two undos the third gesture's step is active and two redo steps follow. The new gesture
// replaces those two, leaving the clear, three gestures and the new one: five steps, hence four
// undos.
TEST_F(UndoTest, ADryPoolAfterUndoingNeverDropsTheActiveStepOrTheUndoSteps) {
  for (int i = 0; i < 5; ++i) Gesture(i);  // the pool is dry now
  canvas->Undo();
  canvas->Undo();  // two textures sit in redo steps
  Gesture(5);
  // The redo steps went first, giving their textures back: nothing older had to go.
  int undos = 0;
  while (canvas->HasUndo()) canvas->Undo(), ++undos;
  EXPECT_EQ(undos, 4);
  EXPECT_FALSE(Painted(0)) << "back at the clear page";
}

TEST_F(UndoTest, UndoingToTheOldestStepThenDrawingKeepsIt) {
  for (int i = 0; i < 5; ++i) Gesture(i);
  for (int i = 0; i < 4; ++i) canvas->Undo();  // the first gesture's step is active
  Gesture(5);
  int undos = 0;
  while (canvas->HasUndo()) canvas->Undo(), ++undos;
  EXPECT_EQ(undos, 2);  // the new step, the first gesture, the clear page
}

TEST_F(UndoTest, TrimmingNeverRemovesTheActiveStep) {
  // A separate manager whose pool has just two textures, so that the two snapshots below are
  // enough to run it dry.
  UndoManager undo(2, canvas->GetBackLayer().RenderTexture()->descriptor());
  undo.AddNewCommandToHistory(std::make_unique<ClearCanvasCommand>(canvas->GetBackLayer()));
  for (int i = 0; i < 2; ++i)
    undo.RecordAndAddNewCommand(std::make_unique<SnapshotCommand>(canvas->GetBackLayer(), undo));
  EXPECT_FALSE(undo.Pool().HasItems());
  undo.Undo();
  undo.ClearPreviousSnapshotCommandToFitHistorySize();  // the second snapshot from the end is the active one
  // Only the page's clear was removed. The active first snapshot is now the oldest step, so
  // nothing can be undone, and the second snapshot still waits as a redo.
  EXPECT_EQ(undo.HistoryCount(), 2u);
  EXPECT_FALSE(undo.HasUndo());
  EXPECT_TRUE(undo.HasRedo());
  undo.Redo();
  EXPECT_TRUE(undo.HasUndo());
}

// An unforced clear of a page that is already clear returns false and records nothing, whereas
// ClearCanvas records a step regardless. Two undos therefore pass both clears and arrive at the
// gesture.
TEST_F(UndoTest, ClearingTwiceAddsOneStepUnlessForced) {
  Gesture(0);
  const size_t steps = canvas->GetUndoManager()->HistoryCount();
  EXPECT_TRUE(canvas->ClearCanvasInternal(false));
  EXPECT_FALSE(canvas->ClearCanvasInternal(false));
  EXPECT_EQ(canvas->GetUndoManager()->HistoryCount(), steps + 1);
  canvas->ClearCanvas();
  EXPECT_EQ(canvas->GetUndoManager()->HistoryCount(), steps + 2);
  canvas->Undo();
  canvas->Undo();
  EXPECT_TRUE(Painted(0));
}

TEST_F(UndoTest, TheButtonsFollowTheHistory) {
  auto* undoGo = engine::GameObject::Create("Undo");
  auto* undoButton = undoGo->AddComponent<engine::Button>();
  undoGo->AddComponent<UndoActiveButtonController>()->canvas = canvas;
  auto* redoGo = engine::GameObject::Create("Redo");
  auto* redoButton = redoGo->AddComponent<engine::Button>();
  redoGo->AddComponent<RedoActiveButtonController>()->canvas = canvas;
  h.RunFrames(2);
  EXPECT_FALSE(undoButton->IsInteractable());
  Gesture(0);
  // The controllers bring the buttons up to date as frames run, so the state is read only after
  // one has passed.
  h.RunFrames(1);
  EXPECT_TRUE(undoButton->IsInteractable());
  EXPECT_FALSE(redoButton->IsInteractable());
  // No listener is added in this test: the controller beside the button has to connect the click
  // to the canvas itself.
  undoButton->onClick.Invoke();
  h.RunFrames(1);
  EXPECT_FALSE(Painted(0));
  EXPECT_TRUE(redoButton->IsInteractable());
  redoButton->onClick.Invoke();
  EXPECT_TRUE(Painted(0));
  engine::LogCapture log;
  engine::GameObject::Create("Lost")->AddComponent<UndoActiveButtonController>();
  h.RunFrames(1);
  EXPECT_TRUE(log.Contains("you have to provide link to the Canvas for this component"));
}

TEST(RenderTexturePool, NamesItsTexturesAndMakesOneWhenDry) {
  engine::RenderTextureDescriptor d{4, 4};
  RenderTexturePool pool(2, d);
  EXPECT_EQ(pool.texturePool.front()->name, "RTPoolItem_0");
  EXPECT_EQ(pool.texturePool.back()->name, "RTPoolItem_1");
  // Takes both textures, so the next Fetch finds the pool empty. It still returns a usable
  // texture, made on the spot, and logs the warning.
  auto a = pool.Fetch(), b = pool.Fetch();
  engine::LogCapture log;
  auto c = pool.Fetch();
  EXPECT_TRUE(c);
  EXPECT_TRUE(log.Contains(
      "Don't have textures in pool, something did wrong. Will create new texture but it can lead to the memory "
      "leak"));
  pool.Release(a);
  EXPECT_TRUE(pool.HasItems());
}

}  // namespace
}  // namespace tulvi::game::sketchbook
