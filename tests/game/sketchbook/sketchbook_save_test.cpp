// Saving a finished drawing from the colouring scene: the picture in the drawings folder, the hand-over to
// the ending, one save per visit however often the button is tapped, and a failed save that loses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/sketchbook_store.h"
#include "game/common/ui_button.h"
#include "game/common/util.h"
#include "game/popup/toast.h"
#include "game/sketchbook/canvas/canvas_keeper.h"
#include "tests/game/sketchbook/sketchbook_scene_fixture.h"

namespace tulvi::game::sketchbook::testing {
namespace {

namespace fs = std::filesystem;
using common::SketchbookStore;

class SketchbookSaveTest : public SketchbookSceneTest {
 protected:
  // A stroke, then the save button once it has grown into view.
  void DrawAndWaitForSave() {
    Stroke({300, 460}, {600, 460});
    ASSERT_TRUE(h().RunUntil([this] { return Controller()->IsSaveButtonShown(); }, 120));
  }
  int ScenesLoaded() const { return _loads; }
  void CountLoads() {
    h().Scenes().sceneLoaded.AddListener([this](engine::Scene&) { ++_loads; });
  }
  std::string ActiveScene() { return h().Scenes().GetActiveScene().Name(); }

  int _loads = 0;
};

TEST_F(SketchbookSaveTest, SavingWritesTheHalfSizedPictureAndMovesToTheEnding) {
  Open();
  DrawAndWaitForSave();
  SelectTool(5);
  TapPixel(800, 200);  // a sticker
  h().RunFrames(1);
  TapUi("Canvas/BtnSave");
  h().RunFrames(30);
  const std::vector<std::string> files = common::Util::GetSketchbookFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(GameData::SaveNewImage);
  EXPECT_EQ(GameData::GetLastImageName(), files[0]);
  auto bytes = engine::Files::ReadBytes(SketchbookStore::Default().Folder() / files[0]);
  ASSERT_TRUE(bytes);
  // Colour type 2 (RGB, no alpha) in the header.
  ASSERT_GT(bytes->size(), 26u);
  EXPECT_EQ((*bytes)[25], 2);
  engine::Texture2DPtr picture = engine::ImageCodec::DecodeOrNull(*bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), 498);
  EXPECT_EQ(picture->height(), 272);
  // The stroke at half size, the page white around it, the sticker's white rim and colours.
  const engine::Color32 stroke = picture->GetPixel(225, 230);
  EXPECT_GT(stroke.r, 200);
  EXPECT_LT(stroke.g, 150);
  EXPECT_TRUE(IsWhite(picture->GetPixel(225, 200)));
  const engine::Transform* sticker = Stickers()->GetTransform()->GetChild(0);
  const engine::Color32 texel =
      sticker->GetGameObject()->GetComponent<engine::SpriteRenderer>()->sprite()->texture()->GetPixel(100,
                                                                                                      100);
  ASSERT_EQ(texel.a, 255);
  const engine::Color32 shown = picture->GetPixel(400, 100);
  EXPECT_NEAR(shown.r, texel.r, 8);
  EXPECT_NEAR(shown.g, texel.g, 8);
  EXPECT_NEAR(shown.b, texel.b, 8);
  ASSERT_TRUE(h().RunUntil(
      [this] { return ActiveScene() == GameData::SceneName(GameData::EScene::SketchEnding); }, 600));
}

TEST_F(SketchbookSaveTest, TheSaveButtonGrowsIntoViewAfterTheFirstDrawingAndNudgesEveryFewSeconds) {
  Open();
  engine::Transform* save = Controller()->btnSave->GetTransform();
  EXPECT_EQ(save->LocalScale().x, 0) << "no drawing, no save button";
  DrawAndWaitForSave();
  EXPECT_FLOAT_EQ(save->LocalScale().x, 1);
  EXPECT_TRUE(Controller()->btnSave->interactable);
  float largest = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    h().RunFrames(1);
    largest = std::max(largest, save->LocalScale().x);
  }
  EXPECT_NEAR(largest, 1.2f, 0.02f) << "a nudge within five seconds";
  // A stroke starts the wait over; the nudge never leaves the button larger than it is.
  Stroke({300, 60}, {400, 60});
  h().RunSeconds(1);
  EXPECT_FLOAT_EQ(save->LocalScale().x, 1);
}

TEST_F(SketchbookSaveTest, BackLeavesForThePageListThroughTheAdvertWithoutSaving) {
  Open();
  DrawAndWaitForSave();
  TapUi("Canvas/BtnBack");
  ASSERT_TRUE(h().RunUntil(
      [this] { return ActiveScene() == GameData::SceneName(GameData::EScene::SubCategorySketch); }, 600));
  EXPECT_EQ(common::Util::GetSketchbookFileSize(), 0);
  EXPECT_FALSE(GameData::SaveNewImage);
}

TEST_F(SketchbookSaveTest, TheSaveButtonTakenTwiceSavesOnceAndMovesOnce) {
  Open();
  DrawAndWaitForSave();
  CountLoads();
  // Every drawing written (not the kept drawing in progress, which has its own folder). The hook is set
  // and cleared while the keeper's writer is idle.
  Controller()->Keeper()->Flush();
  static std::atomic<int> drawingsWritten = 0;
  drawingsWritten = 0;
  const fs::path folder = SketchbookStore::Default().Folder();
  engine::Files::SetBeforeRenameHook([folder](const fs::path& temp) {
    if (temp.parent_path() == folder) ++drawingsWritten;
  });
  engine::Ref<common::UIButton> save = Controller()->btnSave;
  TapUi("Canvas/BtnSave");
  // The button completes when its press animation ends; from then on it is off.
  ASSERT_TRUE(h().RunUntil([this] { return Controller()->IsSaving(); }, 60));
  EXPECT_FALSE(save->interactable);
  EXPECT_EQ(common::Util::GetSketchbookFileSize(), 1);
  // A second completion (a tap that slips past the button's press guard) changes nothing.
  save->OnComplete();
  TapUi("Canvas/BtnSave");
  EXPECT_EQ(common::Util::GetSketchbookFileSize(), 1);
  ASSERT_TRUE(h().RunUntil([this] { return ActiveScene() != scenes::SKETCHBOOK_SCENE; }, 600));
  h().RunSeconds(2);
  engine::Files::SetBeforeRenameHook({});
  EXPECT_EQ(ScenesLoaded(), 1);
  EXPECT_EQ(common::Util::GetSketchbookFileSize(), 1);
  EXPECT_EQ(drawingsWritten, 1);
}

TEST_F(SketchbookSaveTest, AFailedSaveKeepsTheDrawingAndStaysWithANotice) {
  Open();
  // The drawings folder cannot be made: a file sits where it goes.
  const fs::path folder = SketchbookStore::Default().Folder();
  std::ofstream(folder.string()) << "not a folder";
  DrawAndWaitForSave();
  h().RunSeconds(SketchbookController::KEEP_INTERVAL);
  Controller()->Keeper()->Flush();
  const fs::path kept = Controller()->Keeper()->FileFor(SketchbookController::GetDataName());
  ASSERT_TRUE(fs::exists(kept));
  GameData::SetLastImageName("sketch_1.png");
  engine::LogCapture log;
  TapUi("Canvas/BtnSave");
  h().RunFrames(30);
  EXPECT_TRUE(log.Contains("the drawing was not saved; the child stays on the page"));
  EXPECT_FALSE(GameData::SaveNewImage);
  EXPECT_EQ(GameData::GetLastImageName(), "sketch_1.png");
  EXPECT_TRUE(Controller()->btnSave->interactable);
  EXPECT_FALSE(Controller()->IsSaving());
  popup::Toast* toast = engine::GameObject::FindObjectOfType<popup::Toast>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->MessageText()->GetText(), "Your picture could not be saved.\nPlease try again.");
  h().RunSeconds(2);
  EXPECT_EQ(ActiveScene(), scenes::SKETCHBOOK_SCENE);
  Controller()->Keeper()->Flush();
  EXPECT_TRUE(fs::exists(kept)) << "the drawing in progress is still kept";
  EXPECT_FALSE(IsWhite(Pixel(450, 460)));
}

}  // namespace
}  // namespace tulvi::game::sketchbook::testing
