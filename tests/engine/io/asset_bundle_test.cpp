/*
 * Builds small zip bundles in a temporary folder, opens them with AssetBundle and checks what
 * comes out by name and type. The structs are sample data assets whose JSON refers to other
 * entries by bare name, so loading one pulls in pictures, sounds, texts and further data assets.
 * Failures are expected to yield null and a log message, which LogCapture collects while it is in
 * scope. A bundle file can be open only once at a time, so the tests that reopen one first unload
 * or destroy the earlier bundle.
 */
#include "engine/io/asset_bundle.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/image_codec.h"
#include "engine/testing/zip_builder.h"
#include "tests/engine/io/io_test_support.h"

namespace tulvi::engine {
namespace {

using testing::Bytes;
using testing::PngBytes;
using testing::TempFolder;
using testing::WavBytes;
using testing::ZipBuilder;

// TULVI_FIELDS lists the members that are read from JSON, each under a key equal to the member's
// name. Renaming a member here means renaming the key in the JSON below.
struct StageInfo {
  int stageStep = 0;
  int successCount = 0;
  TULVI_FIELDS(stageStep, successCount)
};

// The position is written in JSON as an array of two numbers, so [1, 2] becomes x 1 and y 2.
struct Layer {
  std::string name;
  std::string sprite;
  Vector2 position{0, 0};
  TULVI_FIELDS(name, sprite, position)
};

// Deriving from DataAsset lets another record refer to it by asset name. The layers may be absent
// from the JSON, as in WrongPic_habit_01, and then stay empty.
struct PictureTemplate : DataAsset {
  int width = 0;
  std::vector<Layer> layers;
  TULVI_FIELDS(width, layers)
};

// A plain record nested inside StageData, with no asset name of its own. Its pointer members are
// strings in the JSON and are resolved to assets while the owner loads, also inside a vector.
struct StageEntry {
  SpritePtr sprMedal;
  int gameIndex = -1;
  std::vector<StageInfo> stage;
  std::vector<std::shared_ptr<PictureTemplate>> stagePsbFiles;
  TULVI_FIELDS(sprMedal, gameIndex, stage, stagePsbFiles)
};

struct StageData : DataAsset {
  std::vector<StageEntry> gameData;
  AudioClipPtr jingle;
  TextAssetPtr notes;
  Texture2DPtr backdrop;
  TULVI_FIELDS(gameData, jingle, notes, backdrop)
};

// Refers to its own type, which is what makes loops between data assets possible.
struct Chain : DataAsset {
  std::shared_ptr<Chain> next;
  int n = 0;
  TULVI_FIELDS(next, n)
};

// References carry neither folder nor extension: "WrongPic_habit_00" finds
// wrongpicture/WrongPic_habit_00.json. The one string "notes" could match any kind of file, and
// the member's type decides which kind is accepted.
const char* STAGE_DATA = R"({
  "gameData": [
    {"sprMedal": "Medal_habit", "gameIndex": 0, "stage": [{"stageStep": 0, "successCount": 3}],
     "stagePsbFiles": ["WrongPic_habit_00", "WrongPic_habit_01"]}
  ],
  "jingle": "eff_star", "notes": "notes", "backdrop": "Backdrop"
})";

// The test framework creates a new fixture object for each test, so each one gets its own folder
// and the file name "common" can be used again.
class AssetBundleTest : public ::testing::Test {
 protected:
  // The file name matters beyond the path: it becomes the bundle's name, and the log messages
  // checked below begin with "bundle common".
  std::filesystem::path WriteBundle(ZipBuilder& zip, const char* name = "common") {
    const auto file = _dir / name;
    EXPECT_TRUE(zip.Write(file));
    return file;
  }
  // Covers the asset kinds in one bundle, with entries in folders and at the root. Medal_habit has
  // a picture plus a .sprite.json sidecar, which supplies the pivot and scale of the sprite and is
  // no asset in its own right.
  ZipBuilder Standard() {
    ZipBuilder zip;
    zip.Add("text/korean_tulvi_text.xml", "<data><confirm>확인</confirm></data>")
        .Add("pictures/Medal_habit.png", PngBytes(12, 10), false)
        .Add("pictures/Medal_habit.sprite.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 50})")
        .Add("pictures/Backdrop.jpg", testing::JpegBytes(8, 4, {10, 20, 30, 255}), false)
        .Add("sound/eff_star.wav", WavBytes(0.5))
        .Add("notes.txt", "plain notes")
        .Add("wrongpicture/SingleStage.json", STAGE_DATA)
        .Add("wrongpicture/WrongPic_habit_00.json",
             R"({"width": 640, "layers": [{"name": "target_0", "sprite": "cat", "position": [1, 2]}]})")
        .Add("wrongpicture/WrongPic_habit_01.json", R"({"width": 320})")
        .Add("jigsaw/0.Habit_Jigsaw.json", R"({"n": 1})");
    return zip;
  }
  TempFolder _dir;
};

TEST_F(AssetBundleTest, LoadsEveryKindOfAssetByName) {
  ZipBuilder zip = Standard();
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(zip));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "common");

  auto text = bundle->LoadAsset<TextAsset>("korean_tulvi_text");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "<data><confirm>확인</confirm></data>");
  EXPECT_EQ(text->name, "korean_tulvi_text");

  auto texture = bundle->LoadAsset<Texture2D>("Medal_habit");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 12);
  // PNG keeps pixels exactly, so they can be compared one by one. For the JPEG below just the
  // height is checked, since its compression loses detail.
  EXPECT_EQ(texture->pixels(), testing::PatternTexture(12, 10).pixels());

  auto sprite = bundle->LoadAsset<Sprite>("Medal_habit");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture(), texture);  // one texture for both
  EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(sprite->pixelsPerUnit(), 50);
  // The sidecar gives no rectangle, so the sprite covers the whole 12 by 10 picture.
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 12, 10}));

  auto jpeg = bundle->LoadAsset<Texture2D>("Backdrop");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->height(), 4);

  auto clip = bundle->LoadAsset<AudioClip>("eff_star");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5, 1e-3);

  EXPECT_TRUE(bundle->Contains("SingleStage"));
  // Only the last extension is cut off, so the dot after the 0 remains part of the name.
  EXPECT_TRUE(bundle->Contains("0.Habit_Jigsaw"));
  EXPECT_FALSE(bundle->Contains("Nothing"));
  // Names come out sorted by character code: digits, then capitals, then small letters.
  // Medal_habit appears once although two entries belong to it.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"0.Habit_Jigsaw", "Backdrop", "Medal_habit", "SingleStage",
                                      "WrongPic_habit_00", "WrongPic_habit_01", "eff_star",
                                      "korean_tulvi_text", "notes"}));
}

TEST_F(AssetBundleTest, DataAssetReferencesResolveInsideTheBundle) {
  ZipBuilder zip = Standard();
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(zip));
  ASSERT_TRUE(bundle);
  auto stages = bundle->LoadAsset<StageData>("SingleStage");
  ASSERT_TRUE(stages);
  EXPECT_EQ(stages->name, "SingleStage");
  ASSERT_EQ(stages->gameData.size(), 1u);
  const StageEntry& e = stages->gameData[0];
  // The reference and the direct load must meet in one object. This works because the stage record
  // is still holding the sprite.
  EXPECT_EQ(e.sprMedal, bundle->LoadAsset<Sprite>("Medal_habit"));
  EXPECT_EQ(e.gameIndex, 0);
  ASSERT_EQ(e.stage.size(), 1u);
  EXPECT_EQ(e.stage[0].successCount, 3);
  ASSERT_EQ(e.stagePsbFiles.size(), 2u);
  ASSERT_TRUE(e.stagePsbFiles[0]);
  EXPECT_EQ(e.stagePsbFiles[0]->name, "WrongPic_habit_00");
  EXPECT_EQ(e.stagePsbFiles[0]->width, 640);
  ASSERT_EQ(e.stagePsbFiles[0]->layers.size(), 1u);
  EXPECT_EQ(e.stagePsbFiles[0]->layers[0].position, Vector2(1, 2));
  // This template is the second in the JSON array, so the order of the references is kept.
  EXPECT_EQ(e.stagePsbFiles[1]->width, 320);
  ASSERT_TRUE(stages->jingle);
  ASSERT_TRUE(stages->notes);
  EXPECT_EQ(stages->notes->text(), "plain notes");
  ASSERT_TRUE(stages->backdrop);
  // Loading again while held gives the same object.
  EXPECT_EQ(bundle->LoadAsset<StageData>("SingleStage"), stages);
}

// A bad reference does not fail the asset that contains it: the record still loads and just that
// pointer is null. The jingle tests the other way to fail, an entry that exists but is of the
// wrong kind.
TEST_F(AssetBundleTest, MissingReferencesAreLoggedAndLeftEmpty) {
  ZipBuilder zip;
  zip.Add(
         "SingleStage.json",
         R"({"gameData": [{"sprMedal": "Medal_gone", "stagePsbFiles": ["", "Missing"]}], "jingle": "notes"})")
      .Add("notes.txt", "not a sound");
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(zip));
  ASSERT_TRUE(bundle);
  LogCapture log;
  auto stages = bundle->LoadAsset<StageData>("SingleStage");
  ASSERT_TRUE(stages);
  ASSERT_EQ(stages->gameData.size(), 1u);
  EXPECT_FALSE(stages->gameData[0].sprMedal);
  // Failed references keep their slots. The vector stays two long, so its indices still match the
  // JSON and the [1] in the message points at the right element.
  ASSERT_EQ(stages->gameData[0].stagePsbFiles.size(), 2u);
  EXPECT_FALSE(stages->gameData[0].stagePsbFiles[0]);  // "" is no asset, silently
  EXPECT_FALSE(stages->gameData[0].stagePsbFiles[1]);
  EXPECT_FALSE(stages->jingle);
  EXPECT_TRUE(
      log.ContainsFragment("gameData[0].sprMedal names an asset that cannot be loaded: \"Medal_gone\""));
  EXPECT_TRUE(
      log.ContainsFragment("gameData[0].stagePsbFiles[1] names an asset that cannot be loaded: \"Missing\""));
  EXPECT_TRUE(log.ContainsFragment("bundle common: \"notes\" is not an audio clip (it is a .txt file)"));
}

// Loading A starts B, and B asks for A while A is still being loaded. That inner request is
// answered with null and logged; following it would recurse without end. The result is A, then B
// with n 2, then nothing.
TEST_F(AssetBundleTest, DataAssetsThatLeadBackToThemselvesStop) {
  ZipBuilder zip;
  zip.Add("A.json", R"({"next": "B", "n": 1})")
      .Add("B.json", R"({"next": "A", "n": 2})")
      .Add("Self.json", R"({"next": "Self"})");
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(zip));
  ASSERT_TRUE(bundle);
  LogCapture log;
  auto a = bundle->LoadAsset<Chain>("A");
  ASSERT_TRUE(a);
  ASSERT_TRUE(a->next);
  EXPECT_EQ(a->next->n, 2);
  EXPECT_FALSE(a->next->next);
  EXPECT_TRUE(log.ContainsFragment("data asset \"A\" leads back to itself"));
  // The shortest loop: the record itself loads, and its link to itself stays empty.
  auto self = bundle->LoadAsset<Chain>("Self");
  ASSERT_TRUE(self);
  EXPECT_FALSE(self->next);
}

// Adds entries that are present but unusable to the standard bundle, then runs each way to fail
// through the same two checks: null is returned and the message names the cause.
TEST_F(AssetBundleTest, EveryMissLogsAndYieldsNothing) {
  ZipBuilder zip = Standard();
  zip.Add("Broken.png", "this is not a picture")
      .Add("BadSound.ogg", "nor is this a sound")
      .Add("BadData.json", R"({"gameData": 5})")
      .Add("Garbage.json", "{{{")
      .Add("BadSidecar.png", PngBytes(4, 4))
      .Add("BadSidecar.sprite.json", R"({"pivot": "middle"})")
      .Add("Border.png", PngBytes(4, 4))
      .Add("Border.sprite.json", R"({"border": [3, 0, 3, 0]})");
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(zip));
  ASSERT_TRUE(bundle);
  // The loads differ in asset type, a template argument. Wrapping each in a function that returns
  // bool lets one table hold them all.
  struct Case {
    const char* label;
    std::function<bool()> loads;
    const char* message;
  };
  const Case cases[] = {
      {"missing texture", [&] { return bundle->LoadAsset<Texture2D>("Nothing") != nullptr; },
       "no texture named \"Nothing\""},
      {"missing data", [&] { return bundle->LoadAsset<StageData>("Nothing") != nullptr; },
       "no data asset named \"Nothing\""},
      {"wrong type", [&] { return bundle->LoadAsset<TextAsset>("Medal_habit") != nullptr; },
       "\"Medal_habit\" is not a text asset (it is a .png file)"},
      {"wrong type data", [&] { return bundle->LoadAsset<Sprite>("SingleStage") != nullptr; },
       "\"SingleStage\" is not a sprite (it is a .json file)"},
      {"undecodable picture", [&] { return bundle->LoadAsset<Texture2D>("Broken") != nullptr; },
       "bundle common: Broken: not a picture"},
      {"undecodable sound", [&] { return bundle->LoadAsset<AudioClip>("BadSound") != nullptr; },
       "not a sound"},
      {"data of the wrong shape", [&] { return bundle->LoadAsset<StageData>("BadData") != nullptr; },
       "gameData: expected an array"},
      {"invalid JSON", [&] { return bundle->LoadAsset<StageData>("Garbage") != nullptr; },
       "bundle common: Garbage: invalid JSON"},
      {"bad sidecar", [&] { return bundle->LoadAsset<Sprite>("BadSidecar") != nullptr; },
       "BadSidecar.sprite.json: cannot read: pivot"},
      {"border too wide", [&] { return bundle->LoadAsset<Sprite>("Border") != nullptr; },
       "the border inside the picture"},
      {"refused name", [&] { return bundle->LoadAsset<TextAsset>("../notes") != nullptr; },
       "refused text asset name \"../notes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new capture for each case keeps a message from an earlier case from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(c.loads());
    // On failure the last logged message is printed. The check for an empty log is needed because
    // back() on an empty vector is undefined.
    EXPECT_TRUE(log.ContainsFragment(c.message))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
  }
}

// An exact match comes first, so "Same" and "same" stay apart. Only without one is case ignored,
// and then there must be a single candidate.
TEST_F(AssetBundleTest, NamesMatchIgnoringCaseWhenUnambiguous) {
  ZipBuilder zip;
  zip.Add("korean_tulvi_text.xml", "<data/>").Add("Same.txt", "upper").Add("same.txt", "lower");
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(zip));
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->LoadAsset<TextAsset>("Korean_Tulvi_Text"));
  auto upper = bundle->LoadAsset<TextAsset>("Same");
  auto lower = bundle->LoadAsset<TextAsset>("same");
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->text(), "upper");
  EXPECT_EQ(lower->text(), "lower");
  LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("SAME"));  // two candidates: no guess
}

// A folder is reported like a missing file, because a bundle has to be a regular file. A file that
// exists but is no zip gets a message of its own.
TEST_F(AssetBundleTest, BundlesThatCannotBeOpened) {
  _dir.Write("not_a_zip", "hello");
  std::filesystem::create_directory(_dir / "folder");
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"missing", "no bundle at"}, {"not_a_zip", "is not a readable bundle"}, {"folder", "no bundle at"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(_dir / c.name));
    EXPECT_TRUE(log.ContainsFragment(c.message));
  }
}

// A zip without entries is valid, so opening succeeds and the miss shows up only when an asset is
// asked for.
TEST_F(AssetBundleTest, AnEmptyBundleOpensAndHoldsNothing) {
  ZipBuilder empty;
  auto bundle = AssetBundle::LoadFromFile(WriteBundle(empty));
  ASSERT_TRUE(bundle);
  EXPECT_TRUE(bundle->GetAllAssetNames().empty());
  LogCapture log;
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("korean_tulvi_text"));
}

// Unloading closes the bundle but does not take back assets. The text is held by its own shared
// pointer and stays readable after the bundle is gone.
TEST_F(AssetBundleTest, UnloadKeepsLoadedAssetsAndAllowsLoadingAgain) {
  ZipBuilder zip = Standard();
  const auto file = WriteBundle(zip);
  auto bundle = AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(bundle);
  {
    LogCapture log;
    // The first bundle still has this file open, and a second one is refused instead of sharing
    // it.
    EXPECT_FALSE(AssetBundle::LoadFromFile(file));
    EXPECT_TRUE(log.ContainsFragment("is already loaded"));
  }
  auto text = bundle->LoadAsset<TextAsset>("notes");
  ASSERT_TRUE(text);
  bundle->Unload();
  bundle->Unload();  // idempotent
  EXPECT_FALSE(bundle->IsLoaded());
  EXPECT_EQ(text->text(), "plain notes");
  {
    LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("notes"));
    EXPECT_FALSE(bundle->Contains("notes"));
    EXPECT_TRUE(log.ContainsFragment("bundle common is unloaded"));
  }
  // Unload has released the file, so the same path opens again while the old, unloaded object
  // still exists.
  auto again = AssetBundle::LoadFromFile(file);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->LoadAsset<TextAsset>("notes"));
  again.reset();  // destroying a bundle unloads it too
  EXPECT_TRUE(AssetBundle::LoadFromFile(file));
}

// Names are looked up per bundle, so the same name in two open bundles gives two different assets.
// The files need different names here, as both lie in the same folder.
TEST_F(AssetBundleTest, TwoBundlesAtOnceStaySeparate) {
  ZipBuilder a, b;
  a.Add("x.txt", "from a");
  b.Add("x.txt", "from b");
  auto first = AssetBundle::LoadFromFile(WriteBundle(a, "first"));
  auto second = AssetBundle::LoadFromFile(WriteBundle(b, "second"));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->LoadAsset<TextAsset>("x")->text(), "from a");
  EXPECT_EQ(second->LoadAsset<TextAsset>("x")->text(), "from b");
}

}  // namespace
}  // namespace tulvi::engine
