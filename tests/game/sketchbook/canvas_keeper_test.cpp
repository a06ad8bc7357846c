// Nothing a child draws is lost: the drawing in progress is kept after gestures and when the app goes to
// the background, comes back when the page is opened again (also after the process was killed with
// SIGKILL between two gestures), and goes away when the child leaves by back, saves or clears.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/localize/localize_resource_manager.h"
#include "game/sketchbook/canvas/canvas_keeper.h"
#include "game/sketchbook/canvas/page_config.h"
#include "tests/game/sketchbook/sketchbook_scene_fixture.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::game::sketchbook::testing {
namespace {

namespace fs = std::filesystem;
using devserver::testing::TempDir;

constexpr const char* CHILD_DIR_VARIABLE = "TULVI_KEEPER_CHILD_DIR";
constexpr Vector2 STICKER_AT{800, 200};

// --- The keeper alone ---

engine::Texture2D Painted(engine::Color32 c) {
  engine::Texture2D t(8, 4, {255, 255, 255, 255});
  t.SetPixel(2, 1, c);
  return t;
}

TEST(CanvasKeeper, KeepsThePaintAndStickersOfAPageAndRemovesThemInOrder) {
  TempDir dir;
  CanvasKeeper keeper(dir.Path() / "kept");
  EXPECT_FALSE(keeper.Restore("0_Sketch_Habit"));
  keeper.Keep("0_Sketch_Habit", Painted({255, 0, 0, 255}), {{"sticker_3", {12.5f, -40}}});
  // A newer picture of the page replaces the one still waiting; then it is removed, in that order.
  keeper.Keep("0_Sketch_Habit", Painted({0, 0, 255, 255}), {});
  keeper.Flush();
  std::optional<CanvasKeeper::Drawing> kept = keeper.Restore("0_Sketch_Habit");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->paint->GetPixel(2, 1), (engine::Color32{0, 0, 255, 255}));
  EXPECT_TRUE(kept->stickers.empty());
  keeper.Keep("1_Sketch_Car", Painted({0, 255, 0, 255}), {{"sticker_3", {12.5f, -40}}});
  keeper.Remove("0_Sketch_Habit");
  keeper.Flush();
  EXPECT_FALSE(keeper.Restore("0_Sketch_Habit"));
  kept = keeper.Restore("1_Sketch_Car");
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->stickers.size(), 1u);
  EXPECT_EQ(kept->stickers[0].texture, "sticker_3");
  EXPECT_EQ(kept->stickers[0].position, Vector2(12.5f, -40));
  EXPECT_GE(keeper.WriteCount(), 2);
}

TEST(CanvasKeeper, ADamagedOrForeignFileIsNoDrawing) {
  TempDir dir;
  CanvasKeeper keeper(dir.Path());
  const std::string cases[] = {"",
                               "no header line",
                               "{\"page\": \"0_Sketch_Habit\"}\nnot a png",
                               "{\"page\": 7}\n",
                               "[1, 2]\n",
                               "{\"page\": \"2_Sketch_Job\"}\n"};
  for (const std::string& bytes : cases) {
    std::ofstream(keeper.FileFor("0_Sketch_Habit"), std::ios::binary) << bytes;
    engine::LogCapture log;
    EXPECT_FALSE(keeper.Restore("0_Sketch_Habit")) << bytes;
  }
  keeper.Keep("../escape", Painted({1, 2, 3, 255}), {});
  keeper.Flush();
  EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escape.keep"));
}

// --- In the scene ---

class SketchbookKeeperTest : public SketchbookSceneTest {
 protected:
  fs::path KeptFile() const {
    return CanvasKeeper::DefaultFolder() / (SketchbookController::GetDataName() + ".keep");
  }
  void Flush() { Controller()->Keeper()->Flush(); }
  // A stroke of the crayon and a sticker.
  void DrawAndStick() {
    Stroke({300, 460}, {600, 460});
    SelectTool(5);
    TapPixel(STICKER_AT.x, STICKER_AT.y);
    SelectTool(0);
  }
  void ExpectRestored() {
    EXPECT_FALSE(IsWhite(Pixel(450, 460)));
    ASSERT_EQ(Stickers()->StickerCount(), 1);
    const Vector3 at = Stickers()->GetTransform()->GetChild(0)->Position();
    // Where the finger put it (the tap went through the screen's pixels).
    EXPECT_NEAR(at.x, World(STICKER_AT.x, STICKER_AT.y).x, 2);
    EXPECT_NEAR(at.y, World(STICKER_AT.x, STICKER_AT.y).y, 2);
  }
};

TEST_F(SketchbookKeeperTest, AFinishedGestureIsKeptWithinAFewSecondsAndComesBackWithThePage) {
  TempDir data;
  Open({.dataDirectory = data.Path().string()});
  DrawAndStick();
  h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);
  Flush();
  ASSERT_TRUE(fs::exists(KeptFile()));
  const int64_t writes = Controller()->Keeper()->WriteCount();
  h().RunSeconds(2 * SketchbookController::KEEP_INTERVAL);
  Flush();
  EXPECT_EQ(Controller()->Keeper()->WriteCount(), writes) << "nothing new, nothing written";

  Open({.dataDirectory = data.Path().string()});
  ExpectRestored();
  // The restored picture is one step above the empty page.
  EXPECT_TRUE(Controller()->HasUndo());
  Controller()->Undo();
  EXPECT_TRUE(IsWhite(Pixel(450, 460)));
  EXPECT_TRUE(h().RunUntil([this] { return Controller()->IsSaveButtonShown(); }, 120));
}

TEST_F(SketchbookKeeperTest, AnUndoIsKeptLikeAGesture) {
  TempDir data;
  Open({.dataDirectory = data.Path().string()});
  Stroke({300, 460}, {600, 460});
  h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);
  TapUi("Canvas/BtnUndo");
  h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);
  Flush();
  std::optional<CanvasKeeper::Drawing> kept =
      Controller()->Keeper()->Restore(SketchbookController::GetDataName());
  ASSERT_TRUE(kept);
  EXPECT_TRUE(IsWhite(kept->paint->GetPixel(450, 460)));
}

TEST_F(SketchbookKeeperTest, EachPageKeepsItsOwnDrawingWhenAnotherPageIsOpened) {
  TempDir data;
  Open({.dataDirectory = data.Path().string()});
  Stroke({300, 460}, {600, 460});
  h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);
  Stroke({300, 60}, {400, 60});  // within the interval: not written yet
  auto other =
      localize::LocalizeResourceManager::Instance()->GetDataFromBundleByName<PageConfigSO>("1_Sketch_Habit");
  ASSERT_TRUE(other);
  Controller()->SetActivePageConfig(other);
  h().RunFrames(2);
  EXPECT_TRUE(IsWhite(Pixel(450, 460))) << "the other page starts empty";
  Flush();
  std::optional<CanvasKeeper::Drawing> first = Controller()->Keeper()->Restore("0_Sketch_Habit");
  ASSERT_TRUE(first);
  EXPECT_FALSE(IsWhite(first->paint->GetPixel(350, 60))) << "the first page's last stroke is kept too";
  EXPECT_FALSE(Controller()->Keeper()->Restore("1_Sketch_Habit"));
}

TEST_F(SketchbookKeeperTest, GoingToTheBackgroundKeepsTheDrawingAtOnce) {
  TempDir data;
  Open({.dataDirectory = data.Path().string()});
  Stroke({300, 460}, {600, 460});
  h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);  // the first keep
  Flush();
  Stroke({300, 60}, {400, 60});  // a second, within the interval
  h().GetEngine().SetApplicationPaused(true);
  ASSERT_TRUE(fs::exists(KeptFile()));
  std::optional<CanvasKeeper::Drawing> kept =
      Controller()->Keeper()->Restore(SketchbookController::GetDataName());
  ASSERT_TRUE(kept);
  EXPECT_FALSE(IsWhite(kept->paint->GetPixel(350, 60))) << "the last gesture is in it";
  h().GetEngine().SetApplicationPaused(false);
}

TEST_F(SketchbookKeeperTest, BackSaveAndClearRemoveTheKeptDrawing) {
  enum class EWay { Back, Save, Clear };
  for (EWay way : {EWay::Back, EWay::Save, EWay::Clear}) {
    TempDir data;
    Open({.dataDirectory = data.Path().string()});
    Stroke({300, 460}, {600, 460});
    h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);
    Flush();
    ASSERT_TRUE(fs::exists(KeptFile()));
    if (way == EWay::Back) TapUi("Canvas/BtnBack");
    if (way == EWay::Save) TapUi("Canvas/BtnSave");
    if (way == EWay::Clear) TapUi("Canvas/BtnClear");
    h().RunSeconds(0.5);
    if (SketchbookController* c = Controller()) c->Keeper()->Flush();
    h().RunSeconds(2);  // leaving: the keeper finishes before the scene goes
    EXPECT_FALSE(fs::exists(KeptFile())) << static_cast<int>(way);
  }
}

// Run by the next test in a process of its own: draws a gesture and a sticker, waits until they are
// kept, starts a second gesture and is killed in the middle of it.
TEST_F(SketchbookKeeperTest, DISABLED_ChildDrawsThenIsKilled) {
  const char* dir = std::getenv(CHILD_DIR_VARIABLE);
  ASSERT_NE(dir, nullptr);
  Open({.dataDirectory = dir});
  DrawAndStick();
  h().RunSeconds(SketchbookController::KEEP_INTERVAL + 0.1);
  Flush();
  Down(0, RefOfPixel(300, 60));
  Move(0, RefOfPixel(350, 60));
  Move(0, RefOfPixel(400, 60));
  std::raise(SIGKILL);
}

TEST_F(SketchbookKeeperTest, TheDrawingComesBackAfterTheProcessIsKilledBetweenTwoGestures) {
  TempDir data;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(CHILD_DIR_VARIABLE, data.Path().c_str(), 1);
    execl("/proc/self/exe", "/proc/self/exe", "--gtest_also_run_disabled_tests",
          "--gtest_filter=SketchbookKeeperTest.DISABLED_ChildDrawsThenIsKilled", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  Open({.dataDirectory = data.Path().string()});
  ExpectRestored();
  EXPECT_TRUE(IsWhite(Pixel(350, 60))) << "the gesture cut off by the kill was never finished";
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
