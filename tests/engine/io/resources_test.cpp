/*
 * Writes a small resource folder to disk, mounts it and loads assets by their path without the
 * file extension. The mounted folder is static state, so the fixture mounts it before each test
 * and clears it afterwards, and a test that adds files or changes settings has to mount again.
 * Loads return shared pointers, and a data asset's JSON names further assets that are found
 * through the same folder. A missing file, a refused name or a bad sheet entry gives an empty
 * pointer, usually with a log message that the tests check too.
 */
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/templates.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/io/io_test_support.h"

namespace tulvi::engine {
namespace {

using testing::PngBytes;
using testing::TempFolder;

// A plain record nested inside an asset: the sprites it names are resolved just like those of the
// asset itself.
struct SprMotion {
  std::vector<SpritePtr> idle;
  SpritePtr mode;
  TULVI_FIELDS(idle, mode)
};

// Deriving from DataAsset makes the record loadable by path from a JSON file. Its name comes from
// the file, not from a field listed here.
struct SpriteCharacter : DataAsset {
  SpritePtr sprMain;
  SprMotion left;
  std::vector<SpritePtr> spotPopup;
  TULVI_FIELDS(sprMain, left, spotPopup)
};

class ResourcesTest : public ::testing::Test {
 protected:
  // Writes the files first and mounts last, since files added after mounting may not be seen.
  void SetUp() override {
    _dir.Write("Sound/eff/eff_button_08.wav", testing::WavBytes(0.25));
    _dir.Write("PopupResources/Icon/wifi.png", PngBytes(20, 10));
    _dir.Write("PopupResources/popup/common_button.png", PngBytes(30, 30));
    // A sidecar shares the picture's path and sets what the picture cannot say: pivot, scale and
    // border.
    _dir.Write("PopupResources/popup/common_button.sprite.json",
               R"({"pivot": [0, 1], "pixelsPerUnit": 200, "border": [10, 5, 10, 5]})");
    _dir.Write("UI/Sheet.png", PngBytes(64, 32));
    // The picture is 64 by 32. "outside" starts at x 60 and is 16 wide, so it would end at 76,
    // beyond the right edge.
    _dir.Write("UI/Sheet.sheet.json", R"({"pixelsPerUnit": 64, "sprites": [
        {"name": "star", "rect": [0, 0, 16, 8], "pivot": [0.5, 0]},
        {"name": "heart", "rect": [16, 8, 16, 24]},
        {"name": "outside", "rect": [60, 0, 16, 8]}]})");
    _dir.Write("Photo/both.png", PngBytes(2, 2));
    // The size differs from the PNG of the same name, so the width of the loaded texture tells
    // which file was used.
    _dir.Write("Photo/both.jpg", testing::JpegBytes(4, 4, {0, 0, 0, 255}));
    _dir.Write("Photo/only.jpg", testing::JpegBytes(6, 2, {0, 0, 0, 255}));
    _dir.Write("Text/readme.txt", "hello");
    _dir.Write("Text/table.xml", "<data/>");
    // The length is given because the data begins with a NUL byte, which would otherwise end the
    // string at once.
    _dir.Write("Text/blob.bytes", std::string_view("\0\1\2", 3));
    _dir.Write("Character/moxi/main.png", PngBytes(8, 8));
    _dir.Write("Character/moxi/idle_0.png", PngBytes(8, 8));
    _dir.Write("Character/moxi/idle_1.png", PngBytes(8, 8));
    // References are full resource paths, not relative to this file. "UI/Sheet/star" names a
    // sprite inside a sheet, in the same form as a picture of its own.
    _dir.Write("Data/Character/Character0.json", R"({
        "sprMain": "Character/moxi/main",
        "left": {"idle": ["Character/moxi/idle_0", "Character/moxi/idle_1"], "mode": "UI/Sheet/star"},
        "spotPopup": []})");
    ASSERT_TRUE(Resources::SetFolder(_dir.Path()));
  }
  // Runs after a failed test as well, so no mounted folder leaks into the next one.
  void TearDown() override { Resources::ClearFolder(); }

  TempFolder _dir;
};

TEST_F(ResourcesTest, LoadsByResourcePathWithoutExtension) {
  auto clip = Resources::Load<AudioClip>("Sound/eff/eff_button_08");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "eff_button_08");
  EXPECT_NEAR(clip->length(), 0.25, 1e-3);

  auto icon = Resources::Load<Sprite>("PopupResources/Icon/wifi");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name, "wifi");
  EXPECT_EQ(icon->pivot(), Vector2(0.5f, 0.5f));  // no sidecar: centred, 100 pixels per unit
  EXPECT_EQ(icon->pixelsPerUnit(), 100);
  // 20 by 10 pixels at 100 pixels per unit make 0.2 by 0.1 units.
  EXPECT_EQ(icon->worldSize(), Vector2(0.2f, 0.1f));
  EXPECT_EQ(icon->border, Vector4(0, 0, 0, 0));

  auto text = Resources::Load<TextAsset>("Text/readme");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "hello");
  EXPECT_TRUE(Resources::Load<TextAsset>("Text/table"));
  auto blob = Resources::Load<TextAsset>("Text/blob");
  ASSERT_TRUE(blob);
  // Binary content must come through whole, including the zero byte at the start.
  EXPECT_EQ(blob->bytes(), (std::vector<uint8_t>{0, 1, 2}));

  EXPECT_TRUE(Resources::Exists("Sound/eff/eff_button_08"));
  EXPECT_FALSE(Resources::Exists("Sound/eff/eff_button_09"));
}

TEST_F(ResourcesTest, SpriteSidecarSetsPivotScaleAndNineSliceBorder) {
  auto panel = Resources::Load<Sprite>("PopupResources/popup/common_button");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->pivot(), Vector2(0, 1));
  EXPECT_EQ(panel->pixelsPerUnit(), 200);
  EXPECT_EQ(panel->border, Vector4(10, 5, 10, 5));
  // The texture of the same path ignores the sidecar.
  auto texture = Resources::Load<Texture2D>("PopupResources/popup/common_button");
  // Compares pointers: the sprite and the texture loaded by the same path share one picture
  // instead of decoding it twice.
  EXPECT_EQ(texture, panel->texture());
}

TEST_F(ResourcesTest, SheetSpritesAreCutFromTheirPicture) {
  auto star = Resources::Load<Sprite>("UI/Sheet/star");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->name, "star");
  // Sheet rectangles count from the top-left; sprite rectangles from the bottom-left.
  EXPECT_EQ(star->rect(), (Rect{0, 24, 16, 8}));
  EXPECT_EQ(star->pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(star->pixelsPerUnit(), 64);
  auto heart = Resources::Load<Sprite>("UI/Sheet/heart");
  ASSERT_TRUE(heart);
  // The bottom edge is the picture height minus top minus height: 32 - 8 - 24 = 0 here, and 32 - 0
  // - 8 = 24 for the star.
  EXPECT_EQ(heart->rect(), (Rect{16, 0, 16, 24}));
  // Sprites of one sheet share its texture and differ only in their rectangles.
  EXPECT_EQ(heart->texture(), star->texture());

  LogCapture log;
  // A bad entry is refused by itself; the other two sprites of the same sheet loaded above.
  EXPECT_FALSE(Resources::Load<Sprite>("UI/Sheet/outside"));
  EXPECT_TRUE(log.ContainsFragment("sprite \"outside\" of the sheet \"UI/Sheet\" does not fit its picture"));
  EXPECT_FALSE(Resources::Load<Sprite>("UI/Sheet/moon"));
  EXPECT_TRUE(log.ContainsFragment("the sheet \"UI/Sheet\" has no sprite \"moon\""));
}

TEST_F(ResourcesTest, PngIsPreferredAndJpegServesAlone) {
  auto both = Resources::Load<Texture2D>("Photo/both");
  ASSERT_TRUE(both);
  // 2 is the width of the PNG; the JPEG would give 4.
  EXPECT_EQ(both->width(), 2);
  auto only = Resources::Load<Texture2D>("Photo/only");
  ASSERT_TRUE(only);
  EXPECT_EQ(only->width(), 6);
}

TEST_F(ResourcesTest, DataAssetReferencesResolveThroughTheFolder) {
  auto character = Resources::Load<SpriteCharacter>("Data/Character/Character0");
  ASSERT_TRUE(character);
  EXPECT_EQ(character->name, "Character0");
  ASSERT_TRUE(character->sprMain);
  EXPECT_EQ(character->sprMain->name, "main");
  ASSERT_EQ(character->left.idle.size(), 2u);
  EXPECT_TRUE(character->left.idle[0] && character->left.idle[1]);
  ASSERT_TRUE(character->left.mode);
  EXPECT_EQ(character->left.mode->name, "star");
  EXPECT_TRUE(character->spotPopup.empty());
  // The same object while it is held; the sprites it holds are shared with direct loads.
  EXPECT_EQ(Resources::Load<SpriteCharacter>("Data/Character/Character0"), character);
  // Pointer equality again: a sprite reached through a data asset is the one a direct load returns
  // while the asset holds it.
  EXPECT_EQ(Resources::Load<Sprite>("Character/moxi/main"), character->sprMain);
}

TEST_F(ResourcesTest, MissesAndRefusedPathsAreLogged) {
  struct Case {
    const char* path;
    const char* message;
  };
  // The first two names are well formed but lead to no file or to a file of another kind. The rest
  // are refused for their form: a step to the parent, a leading slash, an empty part, a trailing
  // slash, backslashes and an empty name.
  const Case cases[] = {
      {"Sound/eff/missing", "the resource folder: no audio clip named \"Sound/eff/missing\""},
      {"PopupResources/Icon/wifi", "\"PopupResources/Icon/wifi\" is not an audio clip (it is a .png file)"},
      {"../outside", "refused audio clip name \"../outside\""},
      {"/Sound/eff/eff_button_08", "refused audio clip name"},
      {"Sound//eff/eff_button_08", "refused audio clip name"},
      {"Sound/eff/", "refused audio clip name"},
      {"Sound\\eff\\eff_button_08", "refused audio clip name"},
      {"", "refused audio clip name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Captures afresh for each name, so an earlier refusal cannot count for this one.
    LogCapture log;
    EXPECT_FALSE(Resources::Load<AudioClip>(c.path));
    EXPECT_TRUE(log.ContainsFragment(c.message))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
  }
}

TEST_F(ResourcesTest, LinksDoNotLeadOutOfTheFolder) {
  TempFolder outside;
  const auto secret = outside.Write("secret.txt", "outside the resource folder");
  // One link leads to a file and the next to a whole folder, as the two could be followed in
  // different ways. Both targets exist, so an empty result is not due to a dangling link.
  std::filesystem::create_symlink(secret, _dir / "Text/link.txt");
  std::filesystem::create_directory_symlink(outside.Path(), _dir / "Linked");
  ASSERT_TRUE(Resources::SetFolder(_dir.Path()));  // remount so the links are seen
  LogCapture log;
  EXPECT_FALSE(Resources::Load<TextAsset>("Text/link"));
  EXPECT_FALSE(Resources::Load<TextAsset>("Linked/secret"));
}

TEST_F(ResourcesTest, AFolderThatCannotBeOpenedLoadsNothing) {
  LogCapture log;
  // A failed SetFolder does not fall back to the folder mounted before: Folder() is empty
  // afterwards, and the icon that folder contains no longer loads.
  EXPECT_FALSE(Resources::SetFolder(_dir / "missing"));
  EXPECT_TRUE(log.ContainsFragment("does not exist"));
  EXPECT_FALSE(Resources::Folder());
  EXPECT_FALSE(Resources::Load<Sprite>("PopupResources/Icon/wifi"));
  EXPECT_TRUE(log.ContainsFragment("no resource folder; cannot load \"PopupResources/Icon/wifi\""));
}

TEST_F(ResourcesTest, TheApplicationsResourceFolderServesByDefault) {
  TempFolder data;
  Settings settings;
  settings.SetString("data_dir", data.Path().string());
  settings.SetString("resources_dir", _dir.Path().string());
  Application::Configure(settings);
  // Drops the fixture's folder, so the next load has to find one through the application's
  // settings. Without this call the fixture's mount would answer and the default would go
  // untested.
  Resources::ClearFolder();
  EXPECT_TRUE(Resources::Load<Sprite>("PopupResources/Icon/wifi"));
  ASSERT_TRUE(Resources::Folder());
  EXPECT_EQ(Resources::Folder()->folder(), _dir.Path());

  // A default folder that is missing is reported once, not on every load.
  settings.SetString("resources_dir", (_dir / "missing").string());
  Application::Configure(settings);
  // Cleared again after the settings change, or the folder mounted by the load above would stay in
  // use.
  Resources::ClearFolder();
  LogCapture log;
  EXPECT_FALSE(Resources::Load<Sprite>("PopupResources/Icon/wifi"));
  EXPECT_FALSE(Resources::Load<Sprite>("PopupResources/Icon/wifi"));
  EXPECT_EQ(log.Count(fmt::format("the resource folder {} does not exist", (_dir / "missing").string())), 1);

  // The application's settings outlive the test, so the missing folder is taken out again before
  // other tests run.
  settings.Remove("resources_dir");
  Application::Configure(settings);
}

TEST_F(ResourcesTest, InstantiatesRegisteredTemplatesByPath) {
  TestHarness harness;
  // A template is a function that builds an object under the given parent and returns it. No file
  // in the folder has this path.
  Templates::Register("Prefabs/Fade", [](Transform* parent) {
    GameObject* fade = GameObject::Create("Fade", parent);
    return fade;
  });
  GameObject* fade = Resources::Instantiate("Prefabs/Fade");
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->Name(), "Fade");
  LogCapture log;
  EXPECT_FALSE(Resources::Instantiate("Prefabs/Missing"));
  EXPECT_FALSE(log.Entries().empty());
  // Registrations are kept outside the test object, so this one is removed by hand.
  Templates::Unregister("Prefabs/Fade");
}

TEST_F(ResourcesTest, ChangingTheFolderKeepsLoadedAssets) {
  auto icon = Resources::Load<Sprite>("PopupResources/Icon/wifi");
  ASSERT_TRUE(icon);
  TempFolder other;
  // The same path with a picture of another size, 4 by 4 instead of 20 by 10, so the width shows
  // which folder an icon came from.
  other.Write("PopupResources/Icon/wifi.png", PngBytes(4, 4));
  ASSERT_TRUE(Resources::SetFolder(other.Path()));
  auto fresh = Resources::Load<Sprite>("PopupResources/Icon/wifi");
  ASSERT_TRUE(fresh);
  // The old icon is still held here, so a load that reused live assets by path alone would wrongly
  // return it, with a width of 20.
  EXPECT_EQ(fresh->texture()->width(), 4);
  EXPECT_EQ(icon->texture()->width(), 20);
}

}  // namespace
}  // namespace tulvi::engine
