/*
 * Exercises a key/value store kept in a SQLite file, mostly by writing through one PlayerPrefs
 * object and reading through a second one opened on the same path, so the checked values come from
 * the disk and not from staged writes. The fixture gives each test a fresh temporary folder.
 * Between the two objects, some tests damage the file, insert rows with raw SQLite calls or kill a
 * writing process. Recovery is judged by the files found beside the store, by log messages and by
 * whether the store takes new writes. The last test works on the process-wide shared store and
 * closes it again at the end.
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

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace tulvi::engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place, so the pattern holds the real folder name only after the
  // call.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tulvi-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dir = pattern;
    // The "data" folder is not created here, so opening a store has to create its parent folder
    // too.
    file = _dir / "data" / "player_prefs.db";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, so cleanup cannot end the
    // test run.
    fs::remove_all(_dir, ec);
  }

  // A file that cannot be opened reads as an empty string, so callers cannot tell a missing file
  // from an empty one.
  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
  // are written out before the caller opens a store on them.
  static void WriteAll(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Lists what recovery left beside the store. The match ignores the number after ".corrupt-". The
  // store's folder must exist, as the iterator throws otherwise.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
        found.push_back(entry.path());
    }
    return found;
  }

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

  // A key holds one value of one type: writing a string replaces the integer, which then reads as
  // missing.
  prefs.SetString("vibrator_option_key", "now a string");
  EXPECT_EQ(prefs.GetInt("vibrator_option_key", 5), 5);
  prefs.DeleteKey("next_popup_time");
  EXPECT_FALSE(prefs.HasKey("next_popup_time"));
  EXPECT_TRUE(prefs.Save());

  // The order of staged changes counts: the clear removes the key saved above, while "after", set
  // later, must survive the same Save.
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("vibrator_option_key"));
  prefs.SetInt("after", 2);
  EXPECT_TRUE(prefs.Save());
  PlayerPrefs reopened(file);
  EXPECT_FALSE(reopened.HasKey("vibrator_option_key"));
  EXPECT_EQ(reopened.GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactly) {
  // Values at the edges: empty text, both int32 limits, quotes and SQL in keys and values, and
  // embedded NUL bytes. The NUL strings need explicit lengths (10 and 3), since a plain C string
  // would end at the NUL.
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
      // The suffixes give each case two keys, because the integer would otherwise replace the
      // string.
      prefs.SetString(c.key + ".s", c.text);
      prefs.SetInt(c.key + ".i", c.number);
    }
    ASSERT_TRUE(prefs.Save());
  }
  PlayerPrefs prefs(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The defaults "x" and 99 match no stored value, so a lost key cannot pass as a read one.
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
    // Opened while the writer is still open with staged values, so this reader sees just what is
    // committed.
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
  // Deletions are staged like writes: the reader below still finds 3 after both calls.
  writer.DeleteKey("hint_count");
  writer.DeleteAll();
  {
    PlayerPrefs reader(file);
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
    // Set after the last Save, so closing the object at the end of the block must discard it.
    prefs.SetInt("dropped", 1);
  }
  PlayerPrefs prefs(file);
  EXPECT_TRUE(prefs.HasKey("kept"));
  EXPECT_FALSE(prefs.HasKey("dropped"));
}

// The child commits one value after another and reports each commit on a pipe; it is killed at an arbitrary
// moment, usually in the middle of the next commit.
TEST_F(PlayerPrefsTest, EveryCommittedWriteSurvivesSigkill) {
  // Holds the values whose commit the child reported and the parent read. A later commit may also
  // be on disk, but nothing is demanded of it.
  std::vector<std::pair<std::string, int>> acknowledged;
  std::mt19937 rng(1234);
  // The rounds share one file, so the second and third child open a store whose last writer was
  // killed.
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log::SetConsole(false);
      PlayerPrefs prefs(file);
      for (int i = 0;; ++i) {
        // Keys and values follow from the round and the index, so the parent can rebuild them from
        // the index alone: round 1, index 4 gives "round1_4" with the value 4 * 7 + 1 = 29.
        prefs.SetInt("round" + std::to_string(round) + "_" + std::to_string(i), i * 7 + round);
        prefs.SetString("text" + std::to_string(round) + "_" + std::to_string(i), std::string(i % 50, 'x'));
        // The report must come after a successful Save, or the parent would expect values that
        // were never committed. _exit ends the child without running the test framework's exit
        // code.
        if (!prefs.Save()) _exit(2);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
    // The parent must drop its copy of the write end. Otherwise read would block forever if the
    // child ended early, instead of returning 0.
    close(fds[1]);
    // Between 20 and 79 commits, repeatable because the generator has a fixed seed.
    const int wanted = 20 + static_cast<int>(rng() % 60);
    int received = 0, i = 0;
    while (received < wanted && read(fds[0], &i, sizeof i) == sizeof i) {
      acknowledged.push_back({"round" + std::to_string(round) + "_" + std::to_string(i), i * 7 + round});
      ++received;
    }
    // SIGKILL cannot be caught, so no destructor closes the store. The child is reaped and the
    // pipe closed before the assertions, which may leave the test at once.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_EQ(received, wanted) << "the child stopped early";
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  LogCapture log;
  PlayerPrefs prefs(file);
  for (const auto& [key, value] : acknowledged) {
    ASSERT_EQ(prefs.GetInt(key, -1), value) << key;
  }
  // The killed writers' file must be usable as it is. Setting it aside for a new one would count
  // as a failure even if nothing else did.
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_FALSE(log.ContainsFragment("unusable"));
}

TEST_F(PlayerPrefsTest, GarbageFileIsMovedAsideAndReplaced) {
  std::string garbage(4096, '\0');
  std::mt19937 rng(99);
  for (char& c : garbage) c = static_cast<char>(rng());
  WriteAll(file, garbage);
  // SQLite looks for its write-ahead log under the database name plus "-wal", so this stale one
  // would be taken for the new store's log.
  WriteAll(fs::path(file.string() + "-wal"), "stale write-ahead log");
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_TRUE(log.ContainsFragment("moved it aside"));
  EXPECT_TRUE(prefs.IsPersistent());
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
    // Starts with an empty folder, so files set aside in an earlier case cannot satisfy this one's
    // check.
    fs::remove_all(file.parent_path());
    PlayerPrefs prefs(file);
    // 2000 values of 100 characters make about 200,000 bytes of text, enough to spread over many
    // database pages.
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
         // Leaves the first 4096 bytes alone, so the file still begins like a database and the
         // damage shows up only further in.
         for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         WriteAll(file, bytes);
       }},
      {"header overwritten",
       [&] {
         std::string bytes = ReadAll(file);
         // SQLite files start with a 16-byte signature. The replacement has the same length, so
         // nothing after it moves.
         bytes.replace(0, 16, "not a database!!");
         WriteAll(file, bytes);
       }},
      {"empty file", [&] { WriteAll(file, ""); }},
      {"a folder in its place",
       [&] {
         fs::remove(file);
         // With something inside, the folder cannot be cleared away by a plain remove.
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
    // How many old values survive is left open; the recovered store must accept, save and return
    // new ones.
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

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAside) {
  // Root can open the file whatever its mode, so the failure under test would not occur.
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
  // The inserts name no columns, so they depend on the table having these three in this order.
  // 1099511627776 is 2 to the 40th, far beyond a 32-bit integer.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('too_big', 0, 1099511627776);"
               "INSERT INTO prefs VALUES ('kind_mismatch', 0, 'text');"
               "INSERT INTO prefs VALUES ('unknown_kind', 9, 3);"
               "INSERT INTO prefs VALUES ('real_value', 1, 2.5);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  PlayerPrefs prefs(file);
  // Odd rows do not condemn the store: the good row beside them still reads.
  EXPECT_EQ(prefs.GetInt("seed"), 1);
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
  // The second Save fails as well, yet the log count below stays at 1, so the message is not
  // repeated for each failure.
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_EQ(log.Count("PlayerPrefs: no store file; values are kept in memory only"), 1);
}

TEST_F(PlayerPrefsTest, SharedStoreKeepsValuesSetBeforeItWasOpened) {
  // No file has been opened yet, so these values live in memory until OpenShared carries them into
  // the store on disk.
  PlayerPrefs::Shared().SetInt("early", 5);
  PlayerPrefs::Shared().SetString("early_text", "yes");
  PlayerPrefs::OpenShared(file);
  EXPECT_TRUE(PlayerPrefs::Shared().IsPersistent());
  EXPECT_EQ(PlayerPrefs::Shared().GetInt("early"), 5);
  PlayerPrefs::Shared().SetInt("late", 6);
  PlayerPrefs::CloseShared();  // saves
  // After closing, Shared() still works but is a memory store again, without the values that went
  // to the file.
  EXPECT_FALSE(PlayerPrefs::Shared().IsPersistent());
  EXPECT_FALSE(PlayerPrefs::Shared().HasKey("late"));
  PlayerPrefs reopened(file);
  EXPECT_EQ(reopened.GetInt("early"), 5);
  EXPECT_EQ(reopened.GetString("early_text"), "yes");
  EXPECT_EQ(reopened.GetInt("late"), 6);
  // The shared store outlives a test, so it is closed again before another one runs.
  PlayerPrefs::CloseShared();
}

}  // namespace
}  // namespace tulvi::engine
