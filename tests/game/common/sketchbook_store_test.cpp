/*
 * Exercises the folder of saved drawings with real files: saving with a limit of 20, listing,
 * loading as sprites and deleting by position or name. File names are built from the save time and
 * listings are sorted by name, so position stands for age as long as the clock moves forward. Most
 * tests save small runs of drawings whose red value equals their position, then read that value or
 * the names back to see which files survived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/testing/test_harness.h"
#include "game/common/game_data.h"
#include "game/common/sketchbook_store.h"
#include "game/common/util.h"

namespace tulvi::game::common {
namespace {

namespace fs = std::filesystem;
using engine::Files;

// A real PNG of the saved size, one colour (red channel = shade) so files can be told apart.
std::vector<uint8_t> DrawingPng(uint8_t shade) {
  // PNG is lossless, so the red value read back from a loaded file equals shade exactly.
  engine::Texture2D picture(SketchbookStore::IMAGE_WIDTH, SketchbookStore::IMAGE_HEIGHT, {shade, 40, 90, 255});
  return engine::ImageCodec::EncodePng(picture, engine::EPngFormat::RGB);
}

class SketchbookStoreTest : public ::testing::Test {
 protected:
  // Drawings at times 1000, 1001, ... (so their names sort as written).
  void SaveDrawings(int count) {
    // A failed ASSERT here leaves only this helper, not the calling test. Drawing i gets red value
    // i, which stays unique up to 256 drawings.
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(store.SaveDrawing(DrawingPng(static_cast<uint8_t>(i)), 1'000'000'000'000 + i));
    }
  }

  // Members are constructed in declaration order, so the harness must stay above the store:
  // Default() then runs with the harness already in place.
  engine::TestHarness h;
  SketchbookStore store = SketchbookStore::Default();
};

TEST_F(SketchbookStoreTest, LivesUnderTheDataFolderAndAFreshFolderListsNothing) {
  EXPECT_EQ(store.Folder(), engine::Application::PersistentDataPath() / "sketchbook");
  // The size query has to come before the folder check, since it is the listing that creates the
  // folder.
  EXPECT_EQ(store.GetSketchbookFileSize(), 0);
  EXPECT_TRUE(Files::DirectoryExists(store.Folder())) << "a listing creates the folder";
  EXPECT_EQ(store.GetSketchbookLastImage(), nullptr);
}

TEST_F(SketchbookStoreTest, TheTwentyFirstSaveRemovesTheOldestAndKeepsTheNewOne) {
  // The times end in 000 to 020. The first file goes when the last one is written, which leaves
  // 001 to 020, and the newest has red value 20.
  SaveDrawings(21);
  const std::vector<std::string> names = store.GetSketchbookFiles();
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.front(), "sketch_1000000000001.png") << "only the oldest went";
  EXPECT_EQ(names.back(), "sketch_1000000000020.png");
  engine::SpritePtr newest = store.GetSketchbookLastImage();
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->name, "sketch_1000000000020.png");
  EXPECT_EQ(newest->texture()->width(), SketchbookStore::IMAGE_WIDTH);
  EXPECT_EQ(newest->texture()->GetPixel(3, 3).r, 20);
}

TEST_F(SketchbookStoreTest, AnOlderClockNeverDeletesTheDrawingJustWritten) {
  SaveDrawings(20);
  // A clock set back: the new name sorts first, yet it is the one kept.
  const std::optional<std::string> name = store.SaveDrawing(DrawingPng(99), 5);
  ASSERT_TRUE(name);
  EXPECT_TRUE(store.Contains(*name));
  EXPECT_EQ(store.GetSketchbookFileSize(), 20);
  EXPECT_FALSE(store.Contains("sketch_1000000000000.png"));
}

TEST_F(SketchbookStoreTest, TwoSavesInOneMillisecondLeaveTheSecond) {
  // The name depends on the time alone, so equal times give the same file and the second save
  // replaces the first.
  ASSERT_TRUE(store.SaveDrawing(DrawingPng(1), 42));
  ASSERT_TRUE(store.SaveDrawing(DrawingPng(2), 42));
  ASSERT_EQ(store.GetSketchbookFileSize(), 1);
  EXPECT_EQ(store.GetSketchbookLastImage()->texture()->GetPixel(0, 0).r, 2);
}

TEST_F(SketchbookStoreTest, AFailedWriteKeepsEveryDrawing) {
  SaveDrawings(20);
  // A folder where the new file should go makes the write fail.
  fs::create_directory(store.Folder() / SketchbookStore::FileNameFor(7));
  engine::LogCapture log;
  EXPECT_FALSE(store.SaveDrawing(DrawingPng(7), 7));
  // Time 8 has no folder in its way, so this save can fail only for its missing bytes. With 20
  // drawings present, both failures also show that the oldest is removed only after a successful
  // write.
  EXPECT_FALSE(store.SaveDrawing({}, 8)) << "no bytes: nothing written";
  EXPECT_EQ(store.GetSketchbookFileSize(), 20);
  EXPECT_TRUE(store.Contains("sketch_1000000000000.png")) << "the oldest is kept";
}

TEST_F(SketchbookStoreTest, ListingsIgnoreForeignNamesAndCapitalSuffixes) {
  SaveDrawings(2);
  // All these files hold valid PNG bytes, so the name alone decides what is listed. Lower-case
  // .png and .jpg count, while .jpeg, capitals and a trailing .tmp do not.
  for (const char* foreign : {"notes.txt", "SKETCH_1.PNG", "sketch_2.Png", "picture.jpeg", "a.png.tmp"})
    ASSERT_TRUE(Files::WriteBytes(store.Folder() / foreign, DrawingPng(5)));
  ASSERT_TRUE(Files::WriteBytes(store.Folder() / "old.jpg", DrawingPng(5)));
  EXPECT_EQ(store.GetSketchbookFiles(),
            (std::vector<std::string>{"old.jpg", "sketch_1000000000000.png", "sketch_1000000000001.png"}));
}

TEST_F(SketchbookStoreTest, SpriteRangesFollowTheListing) {
  SaveDrawings(8);
  struct Case {
    int start, end;
    std::vector<int> shades;
  };
  // The end is exclusive, so {2, 4} gives 2 and 3, and an end beyond the 8 drawings is cut off, so
  // {6, 12} gives 6 and 7. An end of 0 means up to the last drawing, but a start past the end
  // still gives nothing.
  for (const Case& c : std::vector<Case>{{6, 12, {6, 7}}, {0, 0, {0, 1, 2, 3, 4, 5, 6, 7}}, {9, 12, {}},
                                         {9, 0, {}}, {2, 4, {2, 3}}}) {
    std::vector<int> shades;
    // An empty slot becomes -1, which no case expects, so a failed load cannot pass unnoticed.
    for (const engine::SpritePtr& sprite : store.GetSketchbookSprites(c.start, c.end))
      shades.push_back(sprite ? sprite->texture()->GetPixel(0, 0).r : -1);
    EXPECT_EQ(shades, c.shades) << c.start << ".." << c.end;
  }
}

TEST_F(SketchbookStoreTest, AnUnreadableDrawingIsAnEmptySlotAndTheRestStillLoads) {
  SaveDrawings(3);
  ASSERT_TRUE(Files::WriteBytes(store.Folder() / "sketch_1000000000001.png", std::vector<uint8_t>{1, 2, 3}));
  engine::LogCapture log;
  const std::vector<engine::SpritePtr> sprites = store.GetSketchbookSprites(0, 0);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_TRUE(sprites[0]);
  EXPECT_FALSE(sprites[1]);
  EXPECT_TRUE(sprites[2]);
  EXPECT_TRUE(log.ContainsFragment("ERROR : LoadTexture("));
  // The slot keeps its position, so deleting position 2 removes the drawing shown there.
  ASSERT_TRUE(store.DeleteImageFile(2));
  EXPECT_FALSE(store.Contains("sketch_1000000000002.png"));
}

TEST_F(SketchbookStoreTest, DeletesByPositionAndByNameOnlyAmongListedDrawings) {
  SaveDrawings(4);
  // Position -1 means the last drawing. After it and position 0 are gone, the files ending in 001
  // and 002 remain, so position 2 is out of range.
  EXPECT_TRUE(store.DeleteImageFile(-1));
  EXPECT_FALSE(store.Contains("sketch_1000000000003.png"));
  EXPECT_TRUE(store.DeleteImageFile(0));
  EXPECT_FALSE(store.Contains("sketch_1000000000000.png"));
  EXPECT_FALSE(store.DeleteImageFile(2)) << "past the end";
  EXPECT_FALSE(store.DeleteImageFile(-2));
  EXPECT_TRUE(store.DeleteImageFile(std::string_view("sketch_1000000000001.jpg"))) << "any extension";
  ASSERT_TRUE(Files::WriteBytes(store.Folder().parent_path() / "precious.png", DrawingPng(1)));
  // A name is matched against the listed drawings and not used as a path, so a file outside the
  // folder is not reached.
  EXPECT_FALSE(store.DeleteImageFile(std::string_view("../precious.png")));
  EXPECT_TRUE(Files::Exists(store.Folder().parent_path() / "precious.png"));
  EXPECT_EQ(store.GetSketchbookFiles(), std::vector<std::string>{"sketch_1000000000002.png"});
}

TEST_F(SketchbookStoreTest, UtilSetsTheNewDrawingFlagsOnlyOnceTheFileIsWritten) {
  // These flags are static and outlive a test, so they are set to known values first and
  // SaveNewImage is put back at the end.
  GameData::SaveNewImage = false;
  GameData::SetLastImageName("sketch_1.png");
  // A failed save (no picture bytes) leaves the flags as they were.
  const std::vector<uint8_t> empty;
  EXPECT_FALSE(Util::SaveSketchbookImage(empty));
  EXPECT_FALSE(GameData::SaveNewImage);
  EXPECT_EQ(GameData::GetLastImageName(), "sketch_1.png");

  const std::optional<std::string> name = Util::SaveSketchbookImage(DrawingPng(3));
  ASSERT_TRUE(name);
  EXPECT_TRUE(GameData::SaveNewImage);
  EXPECT_EQ(GameData::GetLastImageName(), *name);
  EXPECT_EQ(Util::GetSketchbookFiles(), std::vector<std::string>{*name});
  GameData::SaveNewImage = false;
}

}  // namespace
}  // namespace tulvi::game::common
