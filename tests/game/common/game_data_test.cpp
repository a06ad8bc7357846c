/*
 * Checks the static accessors of GameData against a real preference file, then its number parsing,
 * its opponent-step draw and its name tables. Setters write through the shared PlayerPrefs and
 * commit at once; the tests read the value back through GameData and again through a second
 * PlayerPrefs opened on the same file, which shows what reached the disk. The fixture opens the
 * shared store in a new folder before each test and closes it afterwards. GameData's plain static
 * fields are outside that reset: they live as long as the process, so what one test leaves in them
 * the next one sees. The NumberText, draw and Constants tests need no store and use no fixture.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/player_prefs.h"
#include "game/common/constants.h"
#include "game/common/game_data.h"
#include "game/common/number_text.h"

namespace tulvi::game::common {
namespace {

using engine::LogCapture;
using engine::PlayerPrefs;
using EAiStep = GameData::EAiStep;

// A fresh preference file per test, as a fresh install has; Reopened() reads what was committed.
// The folder is made anew (mkdtemp), never named after the test: another build's run of the same test
// may be going on at the same time and would wipe a shared one under this test's feet.
class GameDataTest : public ::testing::Test {
 protected:
  // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
  // writable buffer, and the result is read from pattern afterwards. The folder has to exist
  // before the store is opened in it.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tulvi-gamedata-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _folder = pattern;
    PlayerPrefs::OpenShared(_folder / "prefs.db");
  }
  // The store is closed before its folder is deleted, so that it no longer has the file in use
  // when the file goes.
  void TearDown() override {
    PlayerPrefs::CloseShared();
    std::filesystem::remove_all(_folder);
  }
  // Opens the same file a second time while the shared store stays open, so changes still waiting
  // in the shared one don't show. Call it again after each write to be checked; the caller owns
  // the result.
  std::unique_ptr<PlayerPrefs> Reopened() const {
    return std::make_unique<PlayerPrefs>(_folder / "prefs.db");
  }

  std::filesystem::path _folder;
};

// No key exists yet, so each getter must supply its own default. Note that the tutorial getters
// answer "still to be shown" and therefore start as true.
TEST_F(GameDataTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(GameData::GetCharacterIndex(), 0);
  EXPECT_TRUE(GameData::IsVibratorOn());
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 6);
  EXPECT_TRUE(GameData::IsJigsawHint());
  EXPECT_EQ(GameData::GetPuzzleCount(), 0);
  EXPECT_TRUE(GameData::IsCharacterTutorial());
  EXPECT_TRUE(GameData::IsWrongPicModeTutorial());
  EXPECT_TRUE(GameData::IsWrongPicGameTutorial());
  EXPECT_TRUE(GameData::IsJigsawTutorial());
  EXPECT_TRUE(GameData::IsSketchbookTutorial());
  for (int category = 0; category < GameData::CATEGORY_COUNT; ++category) {
    EXPECT_FALSE(GameData::GetMedalState(category)) << category;
    for (int picture = 0; picture < 12; ++picture)
      EXPECT_EQ(GameData::GetJigsawStarCount(category, picture), 0);
  }
  EXPECT_EQ(GameData::GetSingleCount(), 0);
  EXPECT_EQ(GameData::GetVsCount(), 0);
  EXPECT_EQ(GameData::GetNextPopUpTime(), 0);
  EXPECT_EQ(GameData::GetPopUpIndex(), 0);
  EXPECT_EQ(GameData::GetLastImageName(), "");
}

// The fixture doesn't reset these statics, so this holds only while no earlier test has changed
// them. The GameDataAiDraw tests further down leave eAiSTep altered; they must come after this
// one.
TEST_F(GameDataTest, TransientStateStartsAsDocumented) {
  EXPECT_EQ(GameData::GameType, GameData::EGameType::SketchBook);
  EXPECT_EQ(GameData::GameIndex, 0);
  EXPECT_EQ(GameData::SpotGameMode, GameData::ESpotMode::Single);
  EXPECT_FALSE(GameData::IsStageComplete);
  EXPECT_EQ(GameData::AiBotIndex, 0);
  EXPECT_EQ(GameData::eAiSTep, EAiStep::Step1);
  EXPECT_EQ(GameData::JigsawStartIndex, 0);
  EXPECT_EQ(GameData::JigsawSubIndex, 0);
  EXPECT_EQ(GameData::JigsawSuccessCount, 0);
  EXPECT_EQ(GameData::SketchBookSubIndex, 0);
  EXPECT_FALSE(GameData::SaveNewImage);
  EXPECT_FALSE(GameData::ScreenZoomInOut);
  for (const auto& character : GameData::SpriteCharacterData) EXPECT_EQ(character, nullptr);
  // The steps count from 0, so Step12 is 11 and HellMode takes 12. The draw tests compare these
  // numbers with the entries of randAiIndex.
  EXPECT_EQ(static_cast<int>(EAiStep::Step12), 11);
  EXPECT_EQ(static_cast<int>(EAiStep::HellMode), 12);
}

TEST_F(GameDataTest, SceneTableIsIndexedByEScene) {
  const std::vector<std::pair<GameData::EScene, std::string>> table = {
      {GameData::EScene::Main, "01.MainScene"},
      {GameData::EScene::Category, "02.CategoryScene"},
      {GameData::EScene::VSMode, "02.ModeScene"},
      {GameData::EScene::SubCategoryJigsaw, "02.SubCategoryJigsawScene"},
      {GameData::EScene::SubCategorySketch, "02.SubCategorySketchScene"},
      {GameData::EScene::WrongPicture, "03.WrongPicGameScene"},
      {GameData::EScene::JigSawPuzzle, "04.JigSawPuzzleScene"},
      {GameData::EScene::SketchBook, "05.SketchbookScene"},
      {GameData::EScene::SketchEnding, "06.SketchbookEndingScene"},
      {GameData::EScene::BookPage, "07.BookPageScene"},
  };
  for (const auto& [scene, name] : table) {
    EXPECT_EQ(GameData::Scene[static_cast<int>(scene)], name);
    EXPECT_EQ(GameData::SceneName(scene), name);
  }
  // Indices just outside the ten scenes, at either end, must give an empty name instead of reading
  // beyond the table.
  EXPECT_EQ(GameData::SceneName(static_cast<GameData::EScene>(10)), "");
  EXPECT_EQ(GameData::SceneName(static_cast<GameData::EScene>(-1)), "");
}

// Each accessor pair: what a setter stores under which key, and what the getter reads back.
TEST_F(GameDataTest, EveryWriteIsCommittedAtOnceUnderItsKey) {
  // One row per setter. Fill in storedInt or storedString, whichever kind the key holds; the one
  // left empty is not checked.
  struct Case {
    const char* what;
    std::function<void()> write;
    std::string key;
    std::optional<int> storedInt;
    std::optional<std::string> storedString;
    std::function<bool()> readBack;
  };
  // The rows run in order on one store, without a reset between them. The two toggles store 0
  // because they start from their default of on, so a second toggle row would expect 1. The versus
  // row stores 120 because 150 is over the cap. The stars row also reads (7, 2) to show that the
  // order of category and picture matters in the key. The event date is checked in the file only,
  // so its readBack just returns true.
  const std::vector<Case> cases = {
      {"character",
       [] { GameData::SetCharacterIndex(3); },
       "user_character_index",
       3,
       {},
       [] { return GameData::GetCharacterIndex() == 3; }},
      {"character tutorial",
       [] { GameData::DoneCharacterTutorial(); },
       "main_character_tutorial",
       1,
       {},
       [] { return !GameData::IsCharacterTutorial(); }},
      {"vibration",
       [] { GameData::ChangeVibratorOption(); },
       "vibrator_option_key",
       0,
       {},
       [] { return !GameData::IsVibratorOn(); }},
      {"single count",
       [] { GameData::SetSingleCount(1000); },
       "wrong_pick_single_success_count",
       1000,
       {},
       [] { return GameData::GetSingleCount() == 1000; }},
      {"versus count",
       [] { GameData::SetVsCount(150); },
       "wrong_pick_vs_success_count",
       120,
       {},
       [] { return GameData::GetVsCount() == 120; }},
      {"medal 3",
       [] { GameData::SetMedalState(3); },
       "wrong_pick_medal_index_3",
       1,
       {},
       [] { return GameData::GetMedalState(3) && !GameData::GetMedalState(2); }},
      {"mode tutorial",
       [] { GameData::DoneWrongPicModeTutorial(); },
       "wrong_pick_mode_tutorial_intro",
       1,
       {},
       [] { return !GameData::IsWrongPicModeTutorial(); }},
      {"game tutorial",
       [] { GameData::DoneWrongPicGameTutorial(); },
       "wrong_pick_game_tutorial_intro",
       1,
       {},
       [] { return !GameData::IsWrongPicGameTutorial(); }},
      {"hints",
       [] { GameData::SetWrongPicHintCount(2); },
       "wrong_pic_game_hint_count",
       2,
       {},
       [] { return GameData::GetWrongPicHintCount() == 2; }},
      {"piece count",
       [] { GameData::SetPuzzleCount(4); },
       "jigsaw_puzzle_count",
       4,
       {},
       [] { return GameData::GetPuzzleCount() == 4; }},
      {"jigsaw hint",
       [] { GameData::SetJigsawHint(); },
       "jigsaw_puzzle_game_hint",
       0,
       {},
       [] { return !GameData::IsJigsawHint(); }},
      {"stars",
       [] { GameData::SetJigsawStarCount(2, 7, 3); },
       "jigsaw_sub_star_count_2_7",
       3,
       {},
       [] { return GameData::GetJigsawStarCount(2, 7) == 3 && GameData::GetJigsawStarCount(7, 2) == 0; }},
      {"jigsaw tutorial",
       [] { GameData::DoneJigsawTutorial(); },
       "jigsaw_tutorial_intro",
       1,
       {},
       [] { return !GameData::IsJigsawTutorial(); }},
      {"last image",
       [] { GameData::SetLastImageName("sketch_20240101.png"); },
       "sketchbook_last_image_name",
       {},
       "sketch_20240101.png",
       [] { return GameData::GetLastImageName() == "sketch_20240101.png"; }},
      {"sketch tutorial",
       [] { GameData::DoneSketchbookTutorial(); },
       "sketchbook_game_tutorial_intro",
       1,
       {},
       [] { return !GameData::IsSketchbookTutorial(); }},
      {"popup index",
       [] { GameData::SetPopUpIndex(2); },
       "app_popup_index",
       2,
       {},
       [] { return GameData::GetPopUpIndex() == 2; }},
      {"next popup",
       [] { GameData::SetNextPopUpTime("1.7E+12"); },
       "next_popup_time",
       {},
       "1.7E+12",
       [] { return GameData::GetNextPopUpTime() == 1'700'000'000'000; }},
      {"event date",
       [] { GameData::SetEventFixedTime("20240301"); },
       "event_popup_fixed_time",
       {},
       "20240301",
       [] { return true; }},
  };
  for (const Case& c : cases) {
    c.write();
    // A setter that left its write waiting for someone else's commit would fail here, before the
    // file is even looked at.
    EXPECT_FALSE(PlayerPrefs::Shared().HasUnsavedChanges()) << c.what;
    EXPECT_TRUE(c.readBack()) << c.what;
    auto committed = Reopened();
    if (c.storedInt) {
      // The default of -99 tells a key that was never written from one that holds 0, as the toggle
      // rows do.
      EXPECT_EQ(committed->GetInt(c.key, -99), *c.storedInt) << c.what;
    }
    if (c.storedString) {
      EXPECT_EQ(committed->GetString(c.key, "absent"), *c.storedString) << c.what;
    }
  }
}

TEST_F(GameDataTest, VersusCountIsCappedAndSingleCountIsNot) {
  GameData::SetVsCount(150);
  EXPECT_EQ(GameData::GetVsCount(), 120);
  // A lower value replaces a higher one: the setter limits the count to 120 but doesn't keep the
  // highest seen.
  GameData::SetVsCount(119);
  EXPECT_EQ(GameData::GetVsCount(), 119);
  GameData::SetVsCount(120);
  EXPECT_EQ(GameData::GetVsCount(), 120);
  GameData::SetSingleCount(5000);
  EXPECT_EQ(GameData::GetSingleCount(), 5000);
}

// A damaged store can hold negative counts; the game reads them as none.
TEST_F(GameDataTest, NegativeStoredHintAndVersusCountsReadAsZero) {
  // Written straight to the store, past GameData's setters, so it is the getters that must turn a
  // negative value into 0.
  PlayerPrefs::Shared().SetInt("wrong_pic_game_hint_count", -4);
  PlayerPrefs::Shared().SetInt("wrong_pick_vs_success_count", -9);
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 0);
  EXPECT_EQ(GameData::GetVsCount(), 0);
  // A granted reward then brings one hint, not a count still below zero.
  GameData::SetWrongPicHintCount(GameData::GetWrongPicHintCount() + 1);
  // The getter gives 0 for the stored -4, so 0 + 1 is stored. Adding to the raw value would have
  // left -3.
  EXPECT_EQ(GameData::GetWrongPicHintCount(), 1);
}

// With no key stored, both options count as on, so the first change stores 0 and the second stores
// 1.
TEST_F(GameDataTest, TogglesComeBackOnAfterTwoChanges) {
  GameData::ChangeVibratorOption();
  EXPECT_FALSE(GameData::IsVibratorOn());
  GameData::ChangeVibratorOption();
  EXPECT_TRUE(GameData::IsVibratorOn());
  // The default of -1 makes sure that the 1 was really written and isn't merely the getter's
  // default.
  EXPECT_EQ(PlayerPrefs::Shared().GetInt("vibrator_option_key", -1), 1);
  GameData::SetJigsawHint();
  EXPECT_FALSE(GameData::IsJigsawHint());
  GameData::SetJigsawHint();
  EXPECT_TRUE(GameData::IsJigsawHint());
  EXPECT_EQ(PlayerPrefs::Shared().GetInt("jigsaw_puzzle_game_hint", -1), 1);
}

TEST_F(GameDataTest, OddStoredFlagsReadAsTheirRules) {
  // "Is...Tutorial" of the spot game is pending while the flag is not 1; the others while it is 0.
  PlayerPrefs::Shared().SetInt("wrong_pick_mode_tutorial_intro", 2);
  // The value 2 tells the rules apart: it isn't 1, so the mode tutorial is still pending, and it
  // isn't 0, so the jigsaw tutorial counts as done. Vibration is on only at exactly 1.
  PlayerPrefs::Shared().SetInt("jigsaw_tutorial_intro", 2);
  PlayerPrefs::Shared().SetInt("vibrator_option_key", 2);
  EXPECT_TRUE(GameData::IsWrongPicModeTutorial());
  EXPECT_FALSE(GameData::IsJigsawTutorial());
  EXPECT_FALSE(GameData::IsVibratorOn());
  GameData::ChangeVibratorOption();  // not 0: becomes 0
  // An odd value reads as off, yet the toggle looks only at whether it is 0. The first change
  // therefore leaves vibration off and just tidies the value; the next one would turn it on.
  EXPECT_EQ(PlayerPrefs::Shared().GetInt("vibrator_option_key", -1), 0);
}

TEST_F(GameDataTest, MedalsAreKeptPerCategory) {
  for (int category = 0; category < GameData::CATEGORY_COUNT; ++category) {
    // The stored names are part of every existing save, so a changed prefix would lose the medals
    // already earned.
    EXPECT_EQ(GameData::MedalKey(category), "wrong_pick_medal_index_" + std::to_string(category));
  }
  GameData::SetMedalState(0);
  GameData::SetMedalState(5);
  auto committed = Reopened();
  for (int category = 0; category < GameData::CATEGORY_COUNT; ++category) {
    // Only two categories are set, so a setter that wrote a shared key or a neighbour's key would
    // show up in the others.
    bool earned = category == 0 || category == 5;
    EXPECT_EQ(GameData::GetMedalState(category), earned) << category;
    EXPECT_EQ(committed->GetInt(GameData::MedalKey(category), 0), earned ? 1 : 0) << category;
  }
}

TEST_F(GameDataTest, AppFixedTimeResetsTheRotationOnlyWhenTheDateChanges) {
  // The date goes in first: as a new date it would otherwise wipe the index and time set on the
  // next two lines.
  GameData::SetAppFixedTime("20240101");
  GameData::SetPopUpIndex(2);
  GameData::SetNextPopUpTime("1700000000000");

  // The same date: nothing moves.
  GameData::SetAppFixedTime("20240101");
  EXPECT_EQ(GameData::GetPopUpIndex(), 2);
  EXPECT_EQ(GameData::GetNextPopUpTime(), 1'700'000'000'000);

  // A new date: stored, and the rotation starts over and is due at once.
  GameData::SetAppFixedTime("20240202");
  EXPECT_EQ(PlayerPrefs::Shared().GetString("app_popup_fixed_time"), "20240202");
  EXPECT_EQ(GameData::GetPopUpIndex(), 0);
  // The reset stores the text "0" and doesn't delete the key; the due time is kept as text
  // throughout.
  EXPECT_EQ(PlayerPrefs::Shared().GetString("next_popup_time"), "0");

  // "0": the date is forgotten and the rotation starts over too.
  GameData::SetPopUpIndex(1);
  GameData::SetNextPopUpTime("5");
  // "0" acts as a command here, not as a date: the key is removed, so a later look finds no date
  // at all.
  GameData::SetAppFixedTime("0");
  EXPECT_FALSE(PlayerPrefs::Shared().HasKey("app_popup_fixed_time"));
  EXPECT_EQ(GameData::GetPopUpIndex(), 0);
  EXPECT_EQ(GameData::GetNextPopUpTime(), 0);

  // The removal of the key must reach the file as well, not just the store in memory.
  auto committed = Reopened();
  EXPECT_FALSE(committed->HasKey("app_popup_fixed_time"));
  EXPECT_EQ(committed->GetInt("app_popup_index", -1), 0);
  EXPECT_EQ(committed->GetString("next_popup_time"), "0");
}

TEST_F(GameDataTest, EventFixedTimeStoresDatesAndForgetsOnZeroWithoutTouchingTheRotation) {
  // A value other than the default, so that a reset of the rotation by any of the event calls
  // below would be noticed at the end.
  GameData::SetPopUpIndex(2);
  GameData::SetEventFixedTime("0");  // nothing stored: harmless
  EXPECT_FALSE(PlayerPrefs::Shared().HasKey("event_popup_fixed_time"));
  GameData::SetEventFixedTime("20240301");
  // Storing the same date again changes nothing; the value stays as it was.
  GameData::SetEventFixedTime("20240301");
  EXPECT_EQ(Reopened()->GetString("event_popup_fixed_time"), "20240301");
  GameData::SetEventFixedTime("0");
  EXPECT_FALSE(Reopened()->HasKey("event_popup_fixed_time"));
  EXPECT_EQ(GameData::GetPopUpIndex(), 2);
}

TEST_F(GameDataTest, StagedWritesMadeElsewhereWaitForTheNextCommit) {
  // A write made without an immediate commit (the advert time) is not on disk yet...
  PlayerPrefs::Shared().SetString("last_interstitial_time", "1700000000000");
  EXPECT_FALSE(Reopened()->HasKey("last_interstitial_time"));
  // ...until the next write through GameData commits the store.
  GameData::SetCharacterIndex(1);
  // A commit writes out the whole store, so the character index takes the waiting advert time
  // along with it.
  EXPECT_EQ(Reopened()->GetString("last_interstitial_time"), "1700000000000");
}

TEST_F(GameDataTest, NextPopUpTimeReadsNumbersInAnyTextFormAndOtherTextAsZero) {
  struct Case {
    const char* stored;
    int64_t expected;
  };
  // The halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 1.7000001E+12 must keep its
  // last digit and come out as 1,700,000,100,000. Outer spaces are ignored, and empty or
  // unreadable text counts as 0.
  const Case cases[] = {
      {"0", 0},
      {"2.5E+2", 250},
      {"1.7E+12", 1'700'000'000'000},
      {"1.7000001E+12", 1'700'000'100'000},
      {" 1234 ", 1234},
      {"2.5", 2},
      {"3.5", 4},
      {"not a number", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    GameData::SetNextPopUpTime(c.stored);
    // The text is stored exactly as given, spaces and exponent included; turning it into a number
    // happens only on reading.
    EXPECT_EQ(Reopened()->GetString("next_popup_time"), c.stored);
    EXPECT_EQ(GameData::GetNextPopUpTime(), c.expected) << c.stored;
  }
}

TEST_F(GameDataTest, NextPopUpTimeThatIsNotANumberIsLogged) {
  // The capture has to be in place before the getter runs, since the message comes from the
  // reading and the stored text is quoted in it.
  LogCapture log;
  GameData::SetNextPopUpTime("soon");
  EXPECT_EQ(GameData::GetNextPopUpTime(), 0);
  EXPECT_TRUE(log.ContainsFragment("next_popup_time holds \"soon\", not a number"));
}

TEST(NumberText, NearestWholeNumberWithHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<int64_t> expected;
  };
  // The ends of the int64 range are also the answers for numbers beyond them: 1E+30 gives MAX and
  // -1E+30 gives MIN, not an empty result.
  const int64_t MAX = std::numeric_limits<int64_t>::max();
  const int64_t MIN = std::numeric_limits<int64_t>::min();
  // Rounding looks at all the digits: 25E-1 is an exact half and goes to 2, while 2.5000001 is
  // past it and gives 3. 9223372036854775806.5 has to stay at ...806, which a double could not
  // represent. An exponent too long for an int64 still gives 0. Nullopt is for text that isn't a
  // decimal number: no digits, an exponent without digits, a doubled sign, an inner space, hex, a
  // comma or trailing letters.
  const Case cases[] = {
      {"250", 250},
      {"2.5E+2", 250},
      {"2.5e2", 250},
      {"25E1", 250},
      {"+7", 7},
      {"-7", -7},
      {"0.5", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"-2.5", -2},
      {"-3.5", -4},
      {"2.5000001", 3},
      {"2.4999999", 2},
      {"0.05", 0},
      {".5", 0},
      {".6", 1},
      {"7.", 7},
      {"1E-1", 0},
      {"15E-1", 2},
      {"25E-1", 2},
      {"-0", 0},
      {"\t 42\n", 42},
      {"000123", 123},
      {"9223372036854775807", MAX},
      {"9223372036854775808", MAX},
      {"-9223372036854775808", MIN},
      {"-9223372036854775809", MIN},
      {"1E+30", MAX},
      {"-1E+30", MIN},
      {"1E-99999999999999999999", 0},
      {"9223372036854775806.5", 9223372036854775806},
      {"9223372036854775807.5", MAX},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"abc", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"e5", std::nullopt},
      {".", std::nullopt},
      {"+", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1,5", std::nullopt},
      {"12abc", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberText::ToNearestInt64(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameDataAiDraw, DrawColumnsFollowTheThresholds) {
  struct Case {
    int a;
    std::optional<int> column;  // nullopt: eAiSTep stays
  };
  // Both sides of each threshold: 1 to 40 take column 0, 41 to 80 column 1, and from 81 on column
  // 2. A draw of 0 takes none and leaves the step as it was.
  const Case cases[] = {{0, std::nullopt}, {1, 0}, {40, 0}, {41, 1}, {80, 1}, {81, 2}, {99, 2}};
  for (const Case& c : cases) {
    // HellMode serves as a marker: row 0 holds only steps 0 to 2, so finding it afterwards means
    // that nothing was written.
    GameData::eAiSTep = EAiStep::HellMode;
    GameData::ApplyAiDraw(0, c.a);
    int expected = c.column ? GameData::randAiIndex[0][*c.column] : static_cast<int>(EAiStep::HellMode);
    EXPECT_EQ(static_cast<int>(GameData::eAiSTep), expected) << "a = " << c.a;
  }
}

TEST(GameDataAiDraw, StageBandsPickTheRows) {
  struct Case {
    int stage;
    int row;
  };
  // Both edges of each band of twenty stages. Stage 0 belongs to the first row, and everything
  // from 101 up stays on the last, as 500 shows.
  const Case cases[] = {{0, 0},  {20, 0}, {21, 1}, {40, 1},  {41, 2},  {60, 2},
                        {61, 3}, {80, 3}, {81, 4}, {100, 4}, {101, 5}, {500, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::AiStageRow(c.stage), c.row) << c.stage;
    // A draw of 99 falls in the last column, so the step should be the third entry of the stage's
    // row.
    GameData::ApplyAiDraw(c.stage, 99);
    EXPECT_EQ(static_cast<int>(GameData::eAiSTep), GameData::randAiIndex[c.row][2]) << c.stage;
  }
  // The two sides of the first band edge, every column.
  const int at20[] = {0, 1, 2};
  // Neighbouring rows overlap: step 2 is the hardest-drawn column at stage 20 and the first column
  // at stage 21.
  const int at21[] = {2, 3, 4};
  const int draws[] = {1, 41, 81};
  for (int column = 0; column < 3; ++column) {
    GameData::ApplyAiDraw(20, draws[column]);
    EXPECT_EQ(static_cast<int>(GameData::eAiSTep), at20[column]);
    GameData::ApplyAiDraw(21, draws[column]);
    EXPECT_EQ(static_cast<int>(GameData::eAiSTep), at21[column]);
  }
  // The last row, by name: its middle column is Step11 and its last is Step12, so the table ends
  // just short of HellMode.
  GameData::ApplyAiDraw(101, 41);
  EXPECT_EQ(GameData::eAiSTep, EAiStep::Step11);
  GameData::ApplyAiDraw(101, 81);
  EXPECT_EQ(GameData::eAiSTep, EAiStep::Step12);
}

TEST(GameDataAiDraw, TheDrawNeverPicksHellModeAndCoversTheRow) {
  // A fixed seed makes the 2000 draws the same on each run, so the test can't fail by chance.
  engine::Random::InitState(7);
  // One counter for each step value from 0 to 12, the last being HellMode; a new step in the enum
  // would need a longer vector.
  std::vector<int> seen(13, 0);
  for (int i = 0; i < 2000; ++i) {
    GameData::DrawAiStep(30);
    ++seen[static_cast<int>(GameData::eAiSTep)];
  }
  EXPECT_EQ(seen[12], 0);
  // Stage 30 lies in the 21 to 40 band, whose row holds steps 2, 3 and 4; each must have come up
  // at least once.
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[4], 0);
}

TEST(Constants, BundleNamesByCategory) {
  EXPECT_STREQ(Constants::Bundle::JigSaw::SubCategory[3], "3.Car_Jigsaw");
  EXPECT_STREQ(Constants::Bundle::JigSaw::Game[5], "5.Season_Jigsaw_Game");
  EXPECT_STREQ(Constants::Bundle::WrongPicture::Game::Single, "SingleStage");
  EXPECT_STREQ(Constants::Bundle::WrongPicture::Game::VSMode, "VsStage");
  // The second argument leads the name, so (2, 4) begins with "4_". An index without a page, as in
  // (6, 0), gives an empty name.
  EXPECT_EQ(Constants::Bundle::Sketchbook::PageName(2, 4), "4_Sketch_Dinosaur");
  EXPECT_EQ(Constants::Bundle::Sketchbook::PageName(6, 0), "");
}

}  // namespace
}  // namespace tulvi::game::common
