/*
 * Checks that PlayerPrefs keeps typed values in an SQLite file through reopening, kills, damage
 * and faults. Writes are staged in memory, visible to reads at once, and reach the file on Save;
 * most tests therefore write and save in one object, then open a second one on the same path to
 * see what was really stored. The damage tests first fold the write-ahead log into the file, then
 * spoil bytes and reopen, expecting a damaged file to be moved aside under a .corrupt- name with
 * its readable rows carried over. A store that is merely busy, failing or read-only has to stay
 * where it is.
 */
#include "engine/io/player_prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "tests/engine/io/sqlite_fault_vfs.h"

namespace tulvi::engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder. The data subfolder is not created here, so the first store
// opened on file has to make it.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place and creates the folder, so it needs a writable
    // string, which afterwards holds the real name.
    std::string pattern = (fs::temp_directory_path() / "tulvi-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    file = _dir / "data" / "player_prefs.db";
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed clean-up cannot hide a test's
    // own result.
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }

  // A file that is missing yields an empty string, not an error.
  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Finds what recovery has set aside next to the store, be it a file or a folder. The parent
  // folder must exist, or the iterator throws.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
        found.push_back(entry.path());
    }
    return found;
  }

  // Folds the write-ahead log into the file, so that damage hits the real pages.
  void Checkpoint() const {
    // Uses a plain SQLite connection, after the test's own store has been closed, so that no open
    // reader holds the checkpoint back. TRUNCATE also cuts the log to zero bytes, leaving no
    // second copy of the rows there.
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // Overwrites page `page` (1-based, 4096 bytes) of the file with random bytes.
  void RandomizePage(int page, uint32_t seed) const {
    std::string bytes = ReadAll(file);
    // Page 2, for example, covers bytes 4096 to 8191, so the file must be at least 8192 bytes
    // long.
    ASSERT_LE(static_cast<size_t>(page) * 4096, bytes.size());
    std::mt19937 rng(seed);
    for (size_t i = static_cast<size_t>(page - 1) * 4096; i < static_cast<size_t>(page) * 4096; ++i)
      bytes[i] = static_cast<char>(rng());
    WriteAll(file, bytes);
  }
  // The number makes each text unlike its neighbours and the stars vary the row length from 0 to
  // 39 extra characters: 42 gives "value 42" and two stars.
  static std::string Text(int i) { return "value " + std::to_string(i) + std::string(i % 40, '*'); }

  fs::path _dir;
  fs::path file;
};

TEST_F(PlayerPrefsTest, TypedReadsWithDefaults) {
  PlayerPrefs prefs(file);
  EXPECT_TRUE(prefs.IsPersistent());
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  EXPECT_EQ(prefs.GetString("missing", "none"), "none");
  EXPECT_FALSE(prefs.HasKey("missing"));

  prefs.SetInt("vibrator_option_key", 1);
  prefs.SetString("next_popup_time", "1.7e+12");
  // Reads see staged writes at once.
  EXPECT_EQ(prefs.GetInt("vibrator_option_key"), 1);
  EXPECT_EQ(prefs.GetString("next_popup_time"), "1.7e+12");
  // The other type reads as missing.
  EXPECT_EQ(prefs.GetString("vibrator_option_key", "d"), "d");
  EXPECT_EQ(prefs.GetInt("next_popup_time", -3), -3);
  EXPECT_TRUE(prefs.HasKey("next_popup_time"));

  prefs.SetString("vibrator_option_key", "now a string");
  // A key holds one value of one type: storing the string has replaced the integer, so the integer
  // read falls back to its default.
  EXPECT_EQ(prefs.GetInt("vibrator_option_key", 5), 5);
  prefs.DeleteKey("next_popup_time");
  EXPECT_FALSE(prefs.HasKey("next_popup_time"));
  EXPECT_TRUE(prefs.Save());

  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("vibrator_option_key"));
  // Set after DeleteAll and before Save, so it must outlive the deletion when both are committed
  // together.
  prefs.SetInt("after", 2);
  EXPECT_TRUE(prefs.Save());
  PlayerPrefs reopened(file);
  EXPECT_FALSE(reopened.HasKey("vibrator_option_key"));
  EXPECT_EQ(reopened.GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactly) {
  // The cases aim at the edges: an empty text, text outside ASCII, quotes and SQL inside a value,
  // the integer limits, and zero bytes. The explicit lengths 10 and 3 keep the strings with a zero
  // byte whole; built from a bare literal they would end at that byte.
  struct Case {
    std::string key;
    std::string text;
    int32_t number;
  } cases[] = {
      {"plain", "", 0},
      {"wrong_pick_medal_index_3", "한국어 텍스트", INT32_MIN},
      {"it's \"quoted\"", "'); DROP TABLE prefs; --", INT32_MAX},
      {"", "key is empty", -1},
      {std::string("nul\0inside", 10), std::string("a\0b", 3), 42},
  };
  {
    PlayerPrefs prefs(file);
    for (const Case& c : cases) {
      // The suffixes keep the two values apart; under one shared key the integer would replace the
      // text.
      prefs.SetString(c.key + ".s", c.text);
      prefs.SetInt(c.key + ".i", c.number);
    }
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs prefs(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The defaults "x" and 99 occur in none of the cases, so a lost value cannot pass for a stored
    // one, not even the empty text or the 0.
    EXPECT_EQ(prefs.GetString(c.key + ".s", "x"), c.text);
    EXPECT_EQ(prefs.GetInt(c.key + ".i", 99), c.number);
  }
}

TEST_F(PlayerPrefsTest, StagedWritesReachTheDiskOnlyOnSave) {
  PlayerPrefs writer(file);
  writer.SetInt("hint_count", 3);
  writer.SetString("asset_bundle_key", "common");
  EXPECT_TRUE(writer.HasUnsavedChanges());
  {
    // A second store on the same path sees what is committed, not what the writer still holds in
    // memory.
    PlayerPrefs reader(file);
    EXPECT_FALSE(reader.HasKey("hint_count"));
    EXPECT_FALSE(reader.HasKey("asset_bundle_key"));
  }
  ASSERT_TRUE(writer.Save());
  EXPECT_FALSE(writer.HasUnsavedChanges());
  {
    PlayerPrefs reader(file);
    EXPECT_EQ(reader.GetInt("hint_count"), 3);
    EXPECT_EQ(reader.GetString("asset_bundle_key"), "common");
  }
  writer.DeleteKey("hint_count");
  writer.DeleteAll();
  {
    PlayerPrefs reader(file);
    // Deletions are staged like writes, so the committed 3 is still there for others.
    EXPECT_EQ(reader.GetInt("hint_count"), 3);
  }
  // Dropped without Save: the store closes as it was last committed.
  writer.SetInt("never_saved", 1);
}

TEST_F(PlayerPrefsTest, ValuesFromAClosedStoreWithoutSaveAreDropped) {
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("kept", 1);
    prefs.Save();
    prefs.SetInt("dropped", 1);
  }
  PlayerPrefs prefs(file);
  EXPECT_TRUE(prefs.HasKey("kept"));
  EXPECT_FALSE(prefs.HasKey("dropped"));
}

// The child commits one value after another and reports each commit on a pipe; it is killed at an arbitrary
// moment, usually in the middle of the next commit.
TEST_F(PlayerPrefsTest, EveryCommittedWriteSurvivesSigkill) {
  // Collects across the rounds, which share one store: a later kill must not cost values committed
  // in an earlier round.
  std::vector<std::pair<std::string, int>> acknowledged;
  std::mt19937 rng(1234);
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves this block by _exit or by being killed, so it does not run the rest of the
    // test or gtest's own shutdown a second time.
    if (child == 0) {
      close(fds[0]);
      Log::SetConsole(false);
      PlayerPrefs prefs(file);
      for (int i = 0;; ++i) {
        prefs.SetInt("round" + std::to_string(round) + "_" + std::to_string(i), i * 7 + round);
        prefs.SetString("text" + std::to_string(round) + "_" + std::to_string(i), std::string(i % 50, 'x'));
        if (!prefs.Save()) _exit(2);
        // Sent after Save has returned true, so an index that reaches the parent stands for a
        // commit that is already done. The reverse order would report values that may not be
        // stored.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early;
    // otherwise it would wait without end.
    close(fds[1]);
    // Between 20 and 79 commits, from a fixed seed, so the counts repeat from run to run.
    const int wanted = 20 + static_cast<int>(rng() % 60);
    int received = 0, i = 0;
    while (received < wanted && read(fds[0], &i, sizeof i) == sizeof i) {
      // Rebuilds the key and value the child wrote: index 3 in round 2 is "round2_3" with 3 * 7 +
      // 2 = 23.
      acknowledged.push_back({"round" + std::to_string(round) + "_" + std::to_string(i), i * 7 + round});
      ++received;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so the next round does not open the store beside it.
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_EQ(received, wanted) << "the child stopped early";
    // Tells the kill apart from the child's own exits with 2 or 3 after a failed save or pipe
    // write.
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  LogCapture log;
  PlayerPrefs prefs(file);
  for (const auto& [key, value] : acknowledged) {
    // The stored numbers are zero or more, so -1 can only mean a missing value.
    ASSERT_EQ(prefs.GetInt(key, -1), value) << key;
  }
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_FALSE(log.ContainsFragment("unusable"));
}

TEST_F(PlayerPrefsTest, GarbageFileIsMovedAsideAndReplaced) {
  std::string garbage(4096, '\0');
  std::mt19937 rng(99);
  for (char& c : garbage) c = static_cast<char>(rng());
  WriteAll(file, garbage);
  // Left over from the broken file; a fresh store must not take it for its own log.
  WriteAll(fs::path(file.string() + "-wal"), "stale write-ahead log");
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_TRUE(log.ContainsFragment("moved it aside"));
  EXPECT_TRUE(prefs.IsPersistent());
  // The old file is kept byte for byte, so nothing is lost by replacing it.
  EXPECT_EQ(ReadAll(file.string() + ".corrupt-1"), garbage);
  // The stale log is not left beside the fresh store.
  EXPECT_NE(ReadAll(file.string() + "-wal"), "stale write-ahead log");

  prefs.SetInt("user_character_index", 2);
  ASSERT_TRUE(prefs.Save());
  PlayerPrefs reopened(file);
  EXPECT_EQ(reopened.GetInt("user_character_index"), 2);
}

TEST_F(PlayerPrefsTest, DamagedStoresAreRecoveredWithoutCrashing) {
  // A real store, then damaged in different ways.
  auto makeStore = [&] {
    // Clears the whole folder, including what an earlier case has set aside, so AsideFiles speaks
    // for the current case alone.
    fs::remove_all(file.parent_path());
    PlayerPrefs prefs(file);
    // 2000 texts of 100 characters are at least 200000 bytes, so the store spans many pages and
    // the damage reaches real rows.
    for (int i = 0; i < 2000; ++i) prefs.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    prefs.Save();
  };
  struct Case {
    const char* name;
    std::function<void()> damage;
  } cases[] = {
      {"truncated", [&] { fs::resize_file(file, 1500); }},
      {"pages overwritten",
       [&] {
         std::string bytes = ReadAll(file);
         // Starts after the first page and spoils one byte in seven: the header still looks valid
         // and the damage lies further in.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         WriteAll(file, bytes);
       }},
      {"header overwritten",
       [&] {
         std::string bytes = ReadAll(file);
         // The replacement is 16 characters long like the SQLite header text it covers, so the
         // bytes after it keep their places.
         bytes.replace(0, 16, "not a database!!");
         WriteAll(file, bytes);
       }},
      {"empty file", [&] { WriteAll(file, ""); }},
      {"a folder in its place",
       [&] {
         fs::remove(file);
         // A folder with something in it, so deleting it as if it were a file or an empty folder
         // would not work.
         fs::create_directories(file / "inside");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeStore();
    // Fold the write-ahead log into the file first, so the damage hits the real pages.
    {
      sqlite3* db = nullptr;
      sqlite3_open(file.string().c_str(), &db);
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    }
    c.damage();
    PlayerPrefs prefs(file);
    // Tests that the store works again after recovery; how many old rows come back is left to the
    // tests below.
    prefs.SetInt("after", 1);
    EXPECT_TRUE(prefs.Save());
    PlayerPrefs reopened(file);
    EXPECT_EQ(reopened.GetInt("after"), 1);
    // An empty file is a valid empty store; everything else is moved aside.
    if (std::string(c.name) != "empty file") {
      EXPECT_FALSE(AsideFiles().empty());
    }
  }
}

// What a child's store holds, with one page of random bytes on the first page (file header and schema):
// SQLite cannot open it at all, but every row is still whole on the next page.
TEST_F(PlayerPrefsTest, AStoreWithItsFirstPageDestroyedKeepsEveryRow) {
  {
    PlayerPrefs prefs(file);
    for (int i = 0; i < 6; ++i) prefs.SetInt("wrong_pick_medal_index_" + std::to_string(i), i % 2);
    prefs.SetInt("wrong_pick_single_success_count", 3);
    prefs.SetInt("main_character_tutorial", 1);
    prefs.SetInt("wrong_pic_game_hint_count", -2);
    prefs.SetString("next_popup_time", "1.7E+12");
    prefs.SetString("sketchbook_last_image_name", "sketch_7.png");
    ASSERT_TRUE(prefs.Save());
  }
  Checkpoint();
  RandomizePage(1, 7);
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_TRUE(log.ContainsFragment("moved it aside"));
  // All rows are back: six medals, three more integers and two strings make 11.
  EXPECT_TRUE(log.ContainsFragment("keeping 11 readable values (11 read from its pages)"));
  // The default 9 is neither of the stored values 0 and 1.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(prefs.GetInt("wrong_pick_medal_index_" + std::to_string(i), 9), i % 2);
  EXPECT_EQ(prefs.GetInt("wrong_pick_single_success_count"), 3);
  EXPECT_EQ(prefs.GetInt("main_character_tutorial"), 1);
  EXPECT_EQ(prefs.GetInt("wrong_pic_game_hint_count"), -2);
  EXPECT_EQ(prefs.GetString("next_popup_time"), "1.7E+12");
  EXPECT_EQ(prefs.GetString("sketchbook_last_image_name"), "sketch_7.png");
  // The rows are in the fresh store itself, not only in memory.
  PlayerPrefs reopened(file);
  EXPECT_EQ(reopened.GetInt("wrong_pick_single_success_count"), 3);
  EXPECT_EQ(reopened.GetString("sketchbook_last_image_name"), "sketch_7.png");
}

// A store of many pages, with each page in turn made random: only the rows that lived on that page may
// be lost, and nothing read back is garbage. A leaf page holds a run of neighbouring keys; an interior page
// a few keys scattered between the leaves.
TEST_F(PlayerPrefsTest, RandomBytesOnAnyOnePageLoseAtMostThatPagesRows) {
  constexpr int ROWS = 600;
  std::map<std::string, std::string> texts;
  std::map<std::string, int> numbers;
  for (int i = 0; i < ROWS; ++i) {
    texts["text_" + std::to_string(i)] = Text(i);
    // Starts at -7 and goes on with 993 and 1993, so negative and larger numbers are both covered.
    numbers["int_" + std::to_string(i)] = i * 1000 - 7;
  }
  std::vector<std::string> keys;  // in the store's (byte) order
  for (const auto& [key, value] : numbers) keys.push_back(key);
  for (const auto& [key, value] : texts) keys.push_back(key);
  // Byte order puts int_10 before int_2. Positions in this list are what the check for one run of
  // lost rows relies on.
  std::sort(keys.begin(), keys.end());
  auto makeStore = [&] {
    fs::remove_all(file.parent_path());
    {
      PlayerPrefs prefs(file);
      for (const auto& [key, value] : texts) prefs.SetString(key, value);
      for (const auto& [key, value] : numbers) prefs.SetInt(key, value);
      ASSERT_TRUE(prefs.Save());
    }
    Checkpoint();
  };
  // Built once just to count the pages; the loop builds it again for each page, because opening a
  // damaged store replaces it.
  makeStore();
  const int pages = static_cast<int>(fs::file_size(file) / 4096);
  ASSERT_GE(pages, 8);
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    makeStore();
    // The page number is the seed, so a failure on one page can be repeated with the same bytes.
    RandomizePage(page, static_cast<uint32_t>(page));
    LogCapture log;
    PlayerPrefs prefs(file);
    std::vector<size_t> lost;  // positions in key order
    for (size_t k = 0; k < keys.size(); ++k) {
      const std::string& key = keys[k];
      // A missing key is noted as lost, while a key that is present must have exactly its old
      // value: a wrong value is a failure, not a loss.
      if (!prefs.HasKey(key)) {
        lost.push_back(k);
      } else if (auto text = texts.find(key); text != texts.end()) {
        EXPECT_EQ(prefs.GetString(key), text->second) << key;
      } else {
        EXPECT_EQ(prefs.GetInt(key), numbers[key]) << key;
      }
    }
    if (lost.empty()) continue;
    EXPECT_TRUE(log.ContainsFragment("moved it aside"));
    EXPECT_TRUE(log.ContainsFragment("keeping " + std::to_string(keys.size() - lost.size()) + " readable values"));
    // Lost positions 40 to 47 are one run when 47 - 40 + 1 equals the 8 lost rows; a surviving key
    // in between makes the span larger than the count.
    const bool oneRun = lost.back() - lost.front() + 1 == lost.size();
    EXPECT_TRUE(oneRun || lost.size() <= 2 * static_cast<size_t>(pages)) << lost.size() << " rows lost";
    // A ceiling for both kinds of loss: with 1200 keys, fewer than 300 may go.
    EXPECT_LT(lost.size(), keys.size() / 4);
  }
}

// A run killed before its write-ahead log was folded into the file: the newest values live only in the log,
// and the file's own first page is then destroyed.
TEST_F(PlayerPrefsTest, RowsOnlyInTheWriteAheadLogSurviveADestroyedFile) {
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("wrong_pick_single_success_count", 1);
    prefs.SetInt("user_character_index", 2);
    ASSERT_TRUE(prefs.Save());
  }
  Checkpoint();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // Closing the last connection would normally fold the log into the file and delete it; this
    // leaves it behind, as a killed run does.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Automatic checkpoints are off, so both rows stay in the log: one newer than its copy in the
    // file, one that the file does not have.
    sqlite3_exec(db,
                 "PRAGMA wal_autocheckpoint=0;"
                 "INSERT OR REPLACE INTO prefs VALUES ('wrong_pick_single_success_count', 0, 4);"
                 "INSERT OR REPLACE INTO prefs VALUES ('wrong_pick_medal_index_5', 0, 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  // Makes sure the setup worked; with an empty log the test would prove nothing about it.
  ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
  RandomizePage(1, 3);
  PlayerPrefs prefs(file);
  // The log's 4 must win over the older 1 in the file, while user_character_index has to be read
  // from the file's pages.
  EXPECT_EQ(prefs.GetInt("wrong_pick_single_success_count"), 4);
  EXPECT_EQ(prefs.GetInt("wrong_pick_medal_index_5"), 1);
  EXPECT_EQ(prefs.GetInt("user_character_index"), 2);
}

// A healthy store that is busy, failing or read-only is never moved aside: its values stay, the run goes on
// in memory, and the next save after the fault writes everything.
TEST_F(PlayerPrefsTest, ABusyFailingOrReadOnlyStoreIsKeptAndWrittenOnceItWorksAgain) {
  struct Case {
    const char* name;
    bool atOpen;  // the fault is there when the store opens (else only when it saves)
    // Sets errors in the file layer or opens a second connection that holds a lock; that
    // connection is handed back through the pointer for the test to close.
    std::function<void(testing::SqliteFaultVfs&, sqlite3*&)> fault;
  } cases[] = {
      {"io error on write", false, [](auto& vfs, auto&) { vfs.failWrites = SQLITE_IOERR_WRITE; }},
      {"read-only on write", false, [](auto& vfs, auto&) { vfs.failWrites = SQLITE_READONLY; }},
      {"busy", false,
       [&](auto&, sqlite3*& other) {
         sqlite3_open(file.string().c_str(), &other);
         // Takes the write lock without shutting readers out, so the open store can read but not
         // save.
         sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
       }},
      {"io error on read at open", true, [](auto& vfs, auto&) { vfs.failReads = SQLITE_IOERR_READ; }},
      {"read-only at open", true, [](auto& vfs, auto&) { vfs.readOnly = true; }},
      {"busy at open", true,
       [&](auto&, sqlite3*& other) {
         sqlite3_open(file.string().c_str(), &other);
         // In write-ahead log mode an exclusive transaction alone still admits readers; the
         // exclusive locking mode keeps the new store out as well.
         sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file.parent_path());
    {
      PlayerPrefs prefs(file);
      prefs.SetInt("wrong_pick_medal_index_2", 1);
      ASSERT_TRUE(prefs.Save());
    }
    // Declared outside the inner block so that it outlives the store that works through it.
    testing::SqliteFaultVfs vfs;
    sqlite3* other = nullptr;
    LogCapture log;
    {
      // Optional, so that the same code can open the store before or after the fault begins.
      std::optional<PlayerPrefs> prefs;
      if (!c.atOpen) prefs.emplace(file);
      c.fault(vfs, other);
      if (c.atOpen) prefs.emplace(file);
      prefs->SetInt("wrong_pick_single_success_count", 5);
      EXPECT_FALSE(prefs->Save());
      // The second try shows that a failed save does not throw away the staged values.
      EXPECT_FALSE(prefs->Save());
      EXPECT_EQ(prefs->GetInt("wrong_pick_single_success_count"), 5);
      // What the file held is still read, unless it could not be read at all.
      if (!c.atOpen || std::string(c.name) == "read-only at open") {
        EXPECT_EQ(prefs->GetInt("wrong_pick_medal_index_2"), 1);
      }
      // The fault passes; the next save (opening the file first, when it could not be opened) writes what
      // was kept in memory.
      if (other) sqlite3_close(other);
      other = nullptr;
      // Both faults are cleared whichever case ran, and the lock is already released, so the next
      // save meets a working file.
      vfs.failWrites = vfs.failReads = SQLITE_OK;
      vfs.readOnly = false;
      EXPECT_TRUE(prefs->Save());
      // For the stores that could not be read at opening, this is where the old value shows up,
      // beside the new one.
      EXPECT_EQ(prefs->GetInt("wrong_pick_medal_index_2"), 1);
    }
    // The point of the test: a passing fault must not be taken for damage, or good values would be
    // set aside.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_FALSE(log.ContainsFragment("unusable"));
    EXPECT_TRUE(log.ContainsFragment("values are kept in memory"));
    PlayerPrefs reopened(file);
    EXPECT_EQ(reopened.GetInt("wrong_pick_medal_index_2"), 1);
    EXPECT_EQ(reopened.GetInt("wrong_pick_single_success_count"), 5);
  }
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAside) {
  // Root may read the file whatever its permissions say, so the fault could not be produced.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("a", 1);
    prefs.Save();
  }
  // Renaming a file needs rights on its folder, not on the file, so it can still be moved aside.
  fs::permissions(file, fs::perms::none);
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_TRUE(log.ContainsFragment("moved it aside"));
  prefs.SetInt("b", 2);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(PlayerPrefsTest, RowsWrittenByOthersAreReadDefensively) {
  {
    PlayerPrefs prefs(file);
    prefs.SetInt("seed", 1);
    prefs.Save();
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  // Four rows that PlayerPrefs would not write: 1099511627776 is 2 to the power 40 and too big for
  // 32 bits, one has text under kind 0, one an unknown kind 9, and one the real number 2.5 under
  // kind 1.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('too_big', 0, 1099511627776);"
               "INSERT INTO prefs VALUES ('kind_mismatch', 0, 'text');"
               "INSERT INTO prefs VALUES ('unknown_kind', 9, 3);"
               "INSERT INTO prefs VALUES ('real_value', 1, 2.5);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  PlayerPrefs prefs(file);
  EXPECT_EQ(prefs.GetInt("seed"), 1);
  // Such rows read as missing through both types, and they do not spoil the good row beside them.
  for (const char* key : {"too_big", "kind_mismatch", "unknown_kind", "real_value"}) {
    EXPECT_EQ(prefs.GetInt(key, -1), -1) << key;
    EXPECT_EQ(prefs.GetString(key, "d"), "d") << key;
  }
}

TEST_F(PlayerPrefsTest, MemoryStoreKeepsValuesButCannotSave) {
  LogCapture log;
  PlayerPrefs prefs;
  EXPECT_FALSE(prefs.IsPersistent());
  prefs.SetInt("a", 1);
  EXPECT_FALSE(prefs.Save());
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("a"), 1);
  // Two saves have failed but the message appears once, so repeated saves do not fill the log.
  EXPECT_EQ(log.Count("PlayerPrefs: no store file; values are kept in memory only"), 1);
}

TEST_F(PlayerPrefsTest, SharedStoreKeepsValuesSetBeforeItWasOpened) {
  // Before OpenShared the shared store lives in memory; what is set now must be carried into the
  // file's store.
  PlayerPrefs::Shared().SetInt("early", 5);
  PlayerPrefs::Shared().SetString("early_text", "yes");
  PlayerPrefs::OpenShared(file);
  EXPECT_TRUE(PlayerPrefs::Shared().IsPersistent());
  EXPECT_EQ(PlayerPrefs::Shared().GetInt("early"), 5);
  PlayerPrefs::Shared().SetInt("late", 6);
  PlayerPrefs::CloseShared();  // saves
  EXPECT_FALSE(PlayerPrefs::Shared().IsPersistent());
  // After closing, Shared is an empty memory store again, so values of the closed store do not
  // leak into it.
  EXPECT_FALSE(PlayerPrefs::Shared().HasKey("late"));
  PlayerPrefs reopened(file);
  EXPECT_EQ(reopened.GetInt("early"), 5);
  EXPECT_EQ(reopened.GetString("early_text"), "yes");
  EXPECT_EQ(reopened.GetInt("late"), 6);
  // Closing once more with no file open must do no harm.
  PlayerPrefs::CloseShared();
}

}  // namespace
}  // namespace tulvi::engine
