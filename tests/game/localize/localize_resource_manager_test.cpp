// The content bundle, its text tables, named assets and the default texts, on bundles built on the spot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/io/files.h"
#include "engine/io/image_codec.h"
#include "engine/io/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/testing/test_harness.h"
#include "engine/testing/zip_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localize/asset_bundle_downloader.h"
#include "game/localize/localize_resource_manager.h"
#include "game/localize/localize_setup_text.h"
#include "tests/support/dev_server_process.h"

namespace tulvi::game::localize {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PlayerPrefs;

// Target of the typed read in NamedAssetsComeFromTheOpenBundle. TULVI_FIELDS names the members,
// and the keys in Data/SingleStage.json are spelled the same, so renaming a member means changing
// the JSON in WriteBundle too.
struct StageRecord {
  int gameIndex = 0;
  std::vector<int> steps;
  TULVI_FIELDS(gameIndex, steps)
};

// Fills the picture with one colour, since the tests check only its size and identity.
std::vector<uint8_t> Png(int width, int height) {
  engine::Texture2D texture(width, height, engine::Color32{10, 20, 30, 255});
  return engine::ImageCodec::EncodePng(texture);
}

// A mono 16-bit PCM WAV of n silent samples at 8000 Hz.
std::vector<uint8_t> Wav(uint32_t samples) {
  // A 44-byte header and two bytes per sample. The zero fill already makes the samples silent, so
  // only the header is written below.
  std::vector<uint8_t> bytes(44 + samples * 2, 0);
  // memcpy allows writes at any offset and keeps the host's byte order, which suits WAV's
  // little-endian fields on a little-endian machine.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(bytes.data() + at, &v, 2); };
  std::memcpy(bytes.data(), "RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 44 + 2n - 8 = 36 + 2n, so 800 samples give 1636.
  put32(4, 36 + samples * 2);
  std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  // 8000 samples a second at 2 bytes each, in one channel, make the 16000 bytes a second of the
  // next field.
  put32(24, 8000);
  put32(28, 16000);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(bytes.data() + 36, "data", 4);
  put32(40, samples * 2);
  return bytes;
}

// In a raw string the \n stays a backslash and an n. The table reader has to turn the pair into a
// line break, which the tests check through the maintenance text.
const char* const ENGLISH = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <confirm>OK</confirm>
  <maintenance>We're tidying up.\nCome back later!</maintenance>
</data>)";
const char* const KOREAN = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <confirm>확인</confirm>
  <maintenance>점검 중입니다.\n잠시 후에 다시 와 주세요.</maintenance>
</data>)";

// Gives each test its own temporary folder and harness. Bundles and default texts are not written
// by SetUp, because several tests start from their absence. A test may call Configure again to
// switch language, and the files in _dir survive that.
class LocalizeTest : public ::testing::Test {
 protected:
  void SetUp() override { Configure("English"); }
  void TearDown() override {
    _harness.reset();
    // The resource folder is set statically, so it would otherwise still point at this test's
    // folder afterwards.
    engine::Resources::ClearFolder();
  }

  // A fresh harness whose streaming-assets and resource folders are this test's.
  void Configure(const std::string& language) {
    // The old harness is destroyed first. Assigning over it below would build the new one while
    // the old was still alive.
    _harness.reset();
    engine::TestHarness::Options options;
    options.language = language;
    _harness = std::make_unique<engine::TestHarness>(options);
    fs::create_directories(_dir / "StreamingAssets");
    fs::create_directories(_dir / "Resources");
    engine::Settings facts;
    // The harness has to exist by now, because its data directory is passed on to the application
    // settings.
    facts.SetString("data_dir", _harness->DataDirectory());
    facts.SetString("language", language);
    facts.SetBool("headless", true);
    facts.SetString("streaming_assets_dir", (_dir / "StreamingAssets").string());
    facts.SetString("resources_dir", (_dir / "Resources").string());
    engine::Application::Configure(facts);
    engine::Resources::SetFolder(_dir / "Resources");
  }

  // Writes the bundle as a file named common, without an extension, which is the name
  // GetPrevBundleName later reports. A failed ASSERT here leaves only this helper, not the calling
  // test.
  void WriteBundle() {
    engine::testing::ZipBuilder zip;
    zip.Add("Text/english_tulvi_text.xml", ENGLISH)
        .Add("Text/korean_tulvi_text.xml", KOREAN)
        .Add("Data/SingleStage.json", R"({"gameIndex": 3, "steps": [1, 2]})")
        .Add("Pictures/WP_bg_home.png", Png(6, 4), false)
        .Add("Sound/eff_pop.wav", Wav(800));
    ASSERT_TRUE(zip.Write(_dir / "StreamingAssets" / "common"));
  }

  void WriteDefaultText(const std::string& json) {
    fs::create_directories(_dir / "Resources/Data/Text");
    ASSERT_TRUE(engine::Files::WriteText(_dir / "Resources/Data/Text/DefaultText.json", json));
  }

  // Asked for at each use, so that no test holds a manager pointer across a Configure that
  // replaces the harness.
  LocalizeResourceManager* Manager() { return LocalizeResourceManager::Instance(); }

  // Declared before _harness, so it is destroyed after it and the folder outlasts whatever the
  // harness holds open.
  devserver::testing::TempDir _dir;
  std::unique_ptr<engine::TestHarness> _harness;
};

TEST_F(LocalizeTest, AMissingBundleIsReportedAtOnce) {
  LogCapture log;
  bool called = false;
  Manager()->LoadBundleProcess([](float) { ADD_FAILURE() << "no progress is reported"; },
                               [&](bool success, const BundleRequestError& error) {
                                 called = true;
                                 EXPECT_FALSE(success);
                                 EXPECT_EQ(error.GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
                               });
  // No frame is run between the call and this check, so the result callback has to arrive before
  // LoadBundleProcess returns.
  EXPECT_TRUE(called);
  EXPECT_TRUE(log.Contains("Load AssetBundle StreamingAssets"));
  EXPECT_FALSE(Manager()->HasAssetBundle());
  // A failed load must leave no remembered bundle name behind.
  EXPECT_FALSE(PlayerPrefs::Shared().HasKey(LocalizeResourceManager::ASSET_BUNDLE_KEY));
}

TEST_F(LocalizeTest, AnOpenedBundleIsRememberedWithoutACommit) {
  WriteBundle();
  const fs::path prefs = fs::path(_harness->DataDirectory()) / "prefs.db";
  // Ties the shared preferences to a known file, so that a second reader can look at what has
  // really reached it.
  PlayerPrefs::OpenShared(prefs);
  bool opened = false;
  // The progress callback is left empty here, so the load must cope without one.
  Manager()->LoadBundleProcess({}, [&](bool success, const BundleRequestError&) { opened = success; });
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Manager()->HasAssetBundle());
  EXPECT_EQ(Manager()->GetPrevBundleName(), "common");
  {
    // A separate PlayerPrefs on the same file does not see the manager's uncommitted write. The
    // inner scope closes it before the shared one is closed.
    PlayerPrefs stored(prefs);
    EXPECT_FALSE(stored.HasKey("asset_bundle_key"));  // staged only
  }
  PlayerPrefs::CloseShared();
}

TEST_F(LocalizeTest, TextsComeFromTheTableWithLineBreaks) {
  WriteBundle();
  ASSERT_TRUE(Manager()->LoadStreamingAssetDefault());
  LogCapture log;
  Manager()->LoadTextDataFromBundle("english_tulvi_text");
  // Its name and size, never the whole document.
  EXPECT_TRUE(log.Contains("text table english_tulvi_text: 2 texts"));
  EXPECT_FALSE(log.ContainsFragment("tidying up"));
  EXPECT_EQ(Manager()->GetStringByKey("confirm"), "OK");
  EXPECT_EQ(Manager()->GetStringByKey("maintenance"), "We're tidying up.\nCome back later!");
  // A key that is not in the table gives an empty string, not the key or an error.
  EXPECT_EQ(Manager()->GetStringByKey("exit_app"), "");
  // Read once per process: another table is not read over it.
  Manager()->LoadTextDataFromBundle("korean_tulvi_text");
  // The Korean table would give 확인, so OK shows that the second load left the first table in
  // place.
  EXPECT_EQ(Manager()->GetStringByKey("confirm"), "OK");
}

TEST_F(LocalizeTest, ALabelWithASetupKeyShowsItsTableText) {
  WriteBundle();
  // The table is read before the scene is loaded, so that it is ready when the label asks for its
  // text.
  Manager()->LoadTextDataFromBundle("english_tulvi_text");
  _harness->Scenes().Register("Labels", [](engine::Scene&) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Text>();
    // The key is set while the scene is being built, before the frame below runs.
    go->AddComponent<LocalizeSetupText>()->key = "maintenance";
  });
  _harness->Scenes().LoadScene("Labels");
  _harness->RunFrames(1);
  engine::GameObject* label = _harness->Find("Label");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "We're tidying up.\nCome back later!");
}

TEST_F(LocalizeTest, BeforeAnyTableEveryTextIsEmpty) {
  EXPECT_EQ(Manager()->GetStringByKey("confirm"), "");
}

TEST_F(LocalizeTest, AMissingTextAssetLeavesEveryTextEmpty) {
  WriteBundle();
  ASSERT_TRUE(Manager()->LoadStreamingAssetDefault());
  LogCapture log;
  Manager()->LoadTextDataFromBundle("japanese_tulvi_text");
  EXPECT_TRUE(log.Contains("Can not found TextAsset : japanese_tulvi_text"));
  // A missing asset in an open bundle still counts as a read table. A missing bundle does not, as
  // WithoutABundleTheTableIsNotReadAndCanBeTriedAgain shows.
  EXPECT_TRUE(Manager()->IsTextTableRead());
  EXPECT_EQ(Manager()->GetStringByKey("confirm"), "");
}

TEST_F(LocalizeTest, AScreenStartedWithoutTheSplashOpensTheBundleItself) {
  WriteBundle();
  LogCapture log;
  // LoadStreamingAssetDefault is deliberately not called first: the text load opens the bundle
  // itself and logs how that went.
  Manager()->LoadTextDataFromBundle("korean_tulvi_text");
  // The message says that the scene was started without the splash scene or the language resources
  // could not be fetched, that the default local resources are used, and ends with the load
  // result.
  EXPECT_TRUE(log.Contains(
      "스플래시씬을 거치지않고 현재 씬이 실행됐거나, 언어별 리소스를 받아오는데 실패했습니다. 기본 로컬 리소스를 "
      "사용합니다. 로드 결과 : True"));
  EXPECT_EQ(Manager()->GetStringByKey("maintenance"), "점검 중입니다.\n잠시 후에 다시 와 주세요.");
}

TEST_F(LocalizeTest, WithoutABundleTheTableIsNotReadAndCanBeTriedAgain) {
  LogCapture log;
  Manager()->LoadTextDataFromBundle("english_tulvi_text");
  EXPECT_TRUE(log.ContainsFragment("로드 결과 : False"));
  EXPECT_FALSE(Manager()->IsTextTableRead());
  // The bundle appears only between the two calls. The first call left the table unread, so the
  // second opens the bundle and reads it.
  WriteBundle();
  Manager()->LoadTextDataFromBundle("english_tulvi_text");
  EXPECT_EQ(Manager()->GetStringByKey("confirm"), "OK");
}

TEST_F(LocalizeTest, EveryLanguageButKoreanReadsTheEnglishTable) {
  struct Case {
    const char* language;
    const char* table;
    const char* confirm;
  };
  const Case cases[] = {{"Korean", "korean_tulvi_text", "확인"},
                        {"English", "english_tulvi_text", "OK"},
                        {"Japanese", "english_tulvi_text", "OK"},
                        {"ChineseTraditional", "english_tulvi_text", "OK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new harness for each case keeps the table read in the case before from blocking this one,
    // since a table is read only once.
    Configure(c.language);
    WriteBundle();
    const std::string table = LocalizeResourceManager::TextTableName(engine::Application::SystemLanguage());
    EXPECT_EQ(table, c.table);
    Manager()->LoadTextDataFromBundle(table);
    EXPECT_EQ(Manager()->GetStringByKey("confirm"), c.confirm);
  }
}

TEST_F(LocalizeTest, NamedAssetsComeFromTheOpenBundle) {
  WriteBundle();
  // The bundle file exists already, but asking for a named asset does not open it, unlike
  // LoadTextDataFromBundle.
  EXPECT_EQ(Manager()->GetTextureByName("WP_bg_home"), nullptr);  // no bundle yet
  ASSERT_TRUE(Manager()->LoadStreamingAssetDefault());

  auto stage = Manager()->GetDataFromBundleByName<StageRecord>("SingleStage");
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->gameIndex, 3);
  EXPECT_EQ(stage->steps, (std::vector<int>{1, 2}));
  engine::Texture2DPtr texture = Manager()->GetTextureByName("WP_bg_home");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 6);
  // Both getters hand out the same texture object, not two decoded copies.
  EXPECT_EQ(Manager()->GetTextureFromAssetBundle("WP_bg_home"), texture);
  engine::SpritePtr sprite = Manager()->GetSpriteByName("WP_bg_home");
  ASSERT_TRUE(sprite);
  // The sprite spans the whole 6 x 4 picture and turns about its centre.
  EXPECT_EQ(sprite->rect().width, 6);
  EXPECT_EQ(sprite->rect().height, 4);
  EXPECT_EQ(sprite->pivot(), engine::Vector2(0.5f, 0.5f));
  EXPECT_TRUE(Manager()->GetAudioClipByName("eff_pop"));
  ASSERT_TRUE(Manager()->GetTextAssetByName("english_tulvi_text"));
  // A text asset is the raw document: its \n pairs are still two characters, and only the text
  // table turns them into line breaks.
  EXPECT_EQ(Manager()->GetTextAssetByName("english_tulvi_text")->text(), ENGLISH);
  EXPECT_EQ(Manager()->GetSpriteByName("absent"), nullptr);

  Manager()->ResetAssetBundle();
  EXPECT_FALSE(Manager()->HasAssetBundle());
  EXPECT_EQ(Manager()->GetTextureByName("WP_bg_home"), nullptr);
  // The test's own shared pointer keeps the texture alive after the bundle is gone, while new
  // lookups by name give null.
  EXPECT_EQ(texture->width(), 6);  // loaded assets stay valid
  ASSERT_TRUE(Manager()->LoadStreamingAssetDefault());
  EXPECT_TRUE(Manager()->GetTextureByName("WP_bg_home"));
}

TEST_F(LocalizeTest, DefaultTextsFollowTheSystemLanguageElseEnglish) {
  // The \\n is JSON's escape for a backslash and an n, so the parsed value still holds the pair,
  // and the lookup must turn it into a line break. English lists confirm twice, and the expected
  // OK shows that the first entry wins over "second".
  const std::string json = R"({"localDataList": [
      {"key": "Korean", "dataList": [{"key": "confirm", "value": "확인"},
                                     {"key": "internet_error", "value": "인터넷 연결을\\n확인해 주세요."}]},
      {"key": "English", "dataList": [{"key": "confirm", "value": "OK"},
                                      {"key": "internet_error", "value": "No internet.\\nPlease check."},
                                      {"key": "confirm", "value": "second"}]}]})";
  struct Case {
    const char* language;
    const char* confirm;
    const char* internetError;
  };
  const Case cases[] = {{"Korean", "확인", "인터넷 연결을\n확인해 주세요."},
                        {"English", "OK", "No internet.\nPlease check."},
                        {"Japanese", "OK", "No internet.\nPlease check."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Configure(c.language);
    WriteDefaultText(json);
    EXPECT_EQ(Manager()->GetDefaultStringByKey("confirm"), c.confirm);
    EXPECT_EQ(Manager()->GetDefaultStringByKey("internet_error"), c.internetError);
    // A key that neither language list holds gives an empty string.
    EXPECT_EQ(Manager()->GetDefaultStringByKey("terms"), "");
  }
}

TEST_F(LocalizeTest, DefaultTextsWithoutTheLanguageOrEnglishAreEmpty) {
  Configure("Japanese");
  // Only Korean is listed, and a Japanese system must not be given it: the sole fallback is
  // English.
  WriteDefaultText(R"({"localDataList": [{"key": "Korean", "dataList": [{"key": "confirm", "value": "확인"}]}]})");
  EXPECT_EQ(Manager()->GetDefaultStringByKey("confirm"), "");
}

// SetUp creates an empty Resources folder, so the lookup finds no asset and must still return an
// empty string.
TEST_F(LocalizeTest, WithoutTheDefaultTextAssetEveryDefaultTextIsEmpty) {
  EXPECT_EQ(Manager()->GetDefaultStringByKey("confirm"), "");
}

TEST_F(LocalizeTest, TheDownloaderSitsBesideTheManager) {
  AssetBundleDownloader& downloader = Manager()->Downloader();
  // Asking twice must give the same downloader, a component on the manager's own game object, not
  // a new one per call.
  EXPECT_EQ(&downloader, &Manager()->Downloader());
  EXPECT_EQ(downloader.GetGameObject(), Manager()->GetGameObject());
}

}  // namespace
}  // namespace tulvi::game::localize
