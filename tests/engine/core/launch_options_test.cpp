/*
 * Checks how command-line words and a JSON settings file turn into values in a Settings store, and
 * what action and message come back when they are refused. The launch cases hand
 * LaunchOptions::Load a word list and a Settings, look at the action in the LaunchResult, then
 * read the store back by key. Cases that need a settings file write one into a temporary folder
 * that the fixture makes and removes. The last case leaves the command line out and exercises the
 * typed reads of Settings directly.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/launch_options.h"
#include "engine/core/settings.h"

namespace tulvi::engine {
namespace {

// GoogleTest builds a new fixture for each test, so settings starts out empty every time. Loops
// that load repeatedly declare a Settings of their own, to keep one round's values out of the
// next.
class LaunchOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own (not named after the test): another build may run the same test at once.
    std::string pattern = (std::filesystem::temp_directory_path() / "tulvi_launch_XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name only after the call. That is why dir is assigned afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Every call writes the same settings.json, so a second call replaces the first one's text. The
  // temporary stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is handed to Load.
  std::string WriteSettings(const std::string& json) {
    std::filesystem::path file = dir / "settings.json";
    std::ofstream(file) << json;
    return file.string();
  }
  std::filesystem::path dir;
  Settings settings;
};

// Mixes the two ways to give a value: "--language=Korean" in one word and "--seconds" "2.5" in
// two. --headless takes no value, so the word after it must be read as the next option.
TEST_F(LaunchOptionsTest, EveryOptionLandsInItsSetting) {
  LaunchResult r =
      LaunchOptions::Load({"--data-dir", "/tmp/d", "--language=Korean", "--headless", "--seconds", "2.5",
                           "--log-file", "/tmp/l.log", "--server", "http://127.0.0.1:5/", "--probe",
                           "http://a/", "--probe", "http://b/", "--seed", "42", "--fps", "30"},
                          settings);
  // An assertion rather than an expectation: after a refusal the reads below would only add noise
  // to the message printed here.
  ASSERT_EQ(r.action, ELaunchAction::Run) << r.message;
  EXPECT_EQ(settings.GetString("data_dir"), "/tmp/d");
  EXPECT_EQ(settings.GetString("language"), "Korean");
  EXPECT_TRUE(settings.GetBool("headless"));
  EXPECT_DOUBLE_EQ(settings.GetDouble("quit_after_seconds"), 2.5);
  EXPECT_EQ(settings.GetString("log_file"), "/tmp/l.log");
  EXPECT_EQ(settings.GetString("server_url"), "http://127.0.0.1:5/");
  // A repeated --probe adds to the list in command-line order instead of replacing the earlier
  // address.
  EXPECT_EQ(settings.GetStringList("probe_urls"), (std::vector<std::string>{"http://a/", "http://b/"}));
  EXPECT_EQ(settings.GetInt("random_seed"), 42);
  EXPECT_EQ(settings.GetInt("frame_rate"), 30);
}

TEST_F(LaunchOptionsTest, ScreenSizeAndScreenshot) {
  LaunchResult r =
      LaunchOptions::Load({"--screen-size", "1024x768", "--screenshot", "/tmp/shot.png"}, settings);
  ASSERT_EQ(r.action, ELaunchAction::Run) << r.message;
  EXPECT_EQ(settings.GetString("screenshot_file"), "/tmp/shot.png");
  // The setting keeps the text as typed; ParseScreenSize turns "1024x768" into the pair 1024 and
  // 768 when the numbers are needed.
  EXPECT_EQ(LaunchOptions::ParseScreenSize(settings.GetString("screen_size")), (std::pair{1024, 768}));
  // Covers a missing separator, a missing side, zero, a negative, a too large width, spaces and
  // letters. All of them must be refused by Load itself, before anything tries to use the size.
  for (const char* bad : {"1024", "x768", "1024x", "0x768", "1024x-5", "99999x10", "10 x 10", "axb"}) {
    Settings s;
    LaunchResult refused = LaunchOptions::Load({"--screen-size", bad}, s);
    EXPECT_EQ(refused.action, ELaunchAction::Fail) << bad;
    EXPECT_NE(refused.message.find("--screen-size needs WIDTHxHEIGHT"), std::string::npos) << refused.message;
  }
}

// language stands in both places and the command line wins, while data_dir stands only in the file
// and comes through untouched. The locale-style language name is accepted and stored as written.
TEST_F(LaunchOptionsTest, CommandLineOverridesTheSettingsFile) {
  std::string file =
      WriteSettings(R"({"language": "English", "data_dir": "/from/file", "server": {"url": "x"},
                                      "probe_urls": ["http://file/"], "timeouts": {"probe_seconds": 5}})");
  LaunchResult r = LaunchOptions::Load({"--settings", file, "--language", "ko_KR.UTF-8"}, settings);
  ASSERT_EQ(r.action, ELaunchAction::Run) << r.message;
  EXPECT_EQ(settings.GetString("language"), "ko_KR.UTF-8");
  EXPECT_EQ(settings.GetString("data_dir"), "/from/file");
  // Nested objects are read with dotted keys: {"server": {"url": "x"}} is found under
  // "server.url".
  EXPECT_EQ(settings.GetString("server.url"), "x");
  EXPECT_EQ(settings.GetInt("timeouts.probe_seconds"), 5);
  EXPECT_EQ(settings.GetStringList("probe_urls"), (std::vector<std::string>{"http://file/"}));
}

TEST_F(LaunchOptionsTest, HelpAndVersion) {
  LaunchResult help = LaunchOptions::Load({"--help"}, settings);
  EXPECT_EQ(help.action, ELaunchAction::ShowHelp);
  for (const char* option : {"--data-dir DIR", "--settings FILE", "--language NAME", "--headless",
                             "--seconds S", "--log-file FILE", "--version", "--help"})
    EXPECT_NE(help.message.find(option), std::string::npos) << option;
  // A valid option in front does not turn the request into a normal run: the version is still what
  // gets shown.
  LaunchResult version = LaunchOptions::Load({"--headless", "--version"}, settings);
  EXPECT_EQ(version.action, ELaunchAction::ShowVersion);
  // rfind with position 0 can match only at the very start, so this is a prefix check that leaves
  // the version text itself free.
  EXPECT_EQ(version.message.rfind("tulvi ", 0), 0u);
}

// Messages are compared whole, so rewording one in LaunchOptions means changing it here too.
TEST_F(LaunchOptionsTest, BadCommandLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // A missing value and an empty one are different errors: "--data-dir" as the last word lacks a
  // value, while "--data-dir=" has one that is empty. The case with two probes puts a good address
  // first, to show that a later one is checked as well.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--data-dir"}, "--data-dir needs a value (DIR)"},
      {{"--headless=maybe"}, "--headless takes no value (or =true/=false)"},
      {{"--seconds", "soon"}, "--seconds needs a number of seconds, not \"soon\""},
      {{"--seconds", "-1"}, "--seconds needs a number of seconds, not \"-1\""},
      {{"--language", "Klingon"}, "unknown language \"Klingon\""},
      {{"--fps", "0"}, "--fps needs a positive whole number, not \"0\""},
      {{"stray"}, "unexpected argument stray"},
      {{"--settings", "/no/such/file.json"}, "cannot read settings file /no/such/file.json"},
      // An empty folder or file would quietly mean the current folder.
      {{"--data-dir="}, "--data-dir needs a folder, not an empty value"},
      {{"--data-dir", ""}, "--data-dir needs a folder, not an empty value"},
      {{"--log-file="}, "--log-file needs a file, not an empty value"},
      {{"--script="}, "--script needs a file, not an empty value"},
      {{"--probe", "http://127.0.0.1:1/", "--probe", "ftp://example.com/"},
       "--probe needs an http or https address, not \"ftp://example.com/\""},
      {{"--probe", "file:///etc/passwd"},
       "--probe needs an http or https address, not \"file:///etc/passwd\""},
      {{"--probe", "example.com"}, "--probe needs an http or https address, not \"example.com\""},
      {{"--screenshot", "/no/such/folder/shot.png"},
       "--screenshot: the folder /no/such/folder does not exist"},
  };
  for (const Case& c : cases) {
    Settings s;
    LaunchResult r = LaunchOptions::Load(c.args, s);
    // The first word names the failing case in the test output.
    EXPECT_EQ(r.action, ELaunchAction::Fail) << c.args.front();
    EXPECT_EQ(r.message, c.error);
  }
}

// Two separate refusals: text that does not parse, and text that parses but has a list at the top,
// where there are no keys to take settings from.
TEST_F(LaunchOptionsTest, MalformedSettingsFileIsRefused) {
  LaunchResult r = LaunchOptions::Load({"--settings", WriteSettings("{not json")}, settings);
  EXPECT_EQ(r.action, ELaunchAction::Fail);
  EXPECT_NE(r.message.find("not valid JSON"), std::string::npos);
  r = LaunchOptions::Load({"--settings", WriteSettings("[1, 2]")}, settings);
  EXPECT_EQ(r.action, ELaunchAction::Fail);
  EXPECT_NE(r.message.find("must be a JSON object"), std::string::npos);
}

TEST_F(LaunchOptionsTest, ProbesOfBothWebSchemesAndScreenshotsInTheCurrentFolderAreTaken) {
  LaunchResult r = LaunchOptions::Load(
      {"--probe", "HTTPS://a/", "--probe", "http://b/", "--screenshot", "shot.png"}, settings);
  EXPECT_EQ(r.action, ELaunchAction::Run) << r.message;
}

TEST_F(LaunchOptionsTest, SettingsFileValuesAreCheckedAsTheOptionsAre) {
  LaunchResult r = LaunchOptions::Load({"--settings", WriteSettings(R"({"data_dir": ""})")}, settings);
  EXPECT_EQ(r.action, ELaunchAction::Fail);
  // The message names the option although the bad value came from the file and no --data-dir was
  // given.
  EXPECT_EQ(r.message, "--data-dir needs a folder, not an empty value");
}

TEST_F(LaunchOptionsTest, ADeeplyNestedSettingsFileIsRefusedNotOverflowingTheStack) {
  // Deep enough to overflow the stack of a reader that recurses once per level.
  constexpr int DEPTH = 100'000;
  std::string json;
  // Builds {"a":{"a":...1...}} with one object per level; the closing braces must match the count,
  // or the file would be refused as malformed instead of as too deep.
  for (int i = 0; i < DEPTH; ++i) json += "{\"a\":";
  json += "1";
  json += std::string(DEPTH, '}');
  LaunchResult r = LaunchOptions::Load({"--settings", WriteSettings(json)}, settings);
  EXPECT_EQ(r.action, ELaunchAction::Fail);
  EXPECT_NE(r.message.find("nested deeper than 256 levels"), std::string::npos) << r.message;
  // A refused file leaves nothing behind, not even the keys read before the limit was met.
  EXPECT_TRUE(settings.Keys().empty());
  // As deep as the limit still reads.
  std::string deep;
  for (int i = 0; i < 255; ++i) deep += "{\"a\":";
  deep += "1" + std::string(255, '}');
  Settings s;
  EXPECT_EQ(LaunchOptions::Load({"--settings", WriteSettings(deep)}, s).action, ELaunchAction::Run);
  // The key starts with one "a" and the loop adds 254 more, which gives 255 parts, one for each
  // nested object.
  std::string key = "a";
  for (int i = 1; i < 255; ++i) key += ".a";
  EXPECT_EQ(s.GetInt(key), 1);
}

TEST(SettingsTest, TypedReadsConvertTextAndFallBack) {
  Settings s;
  ASSERT_TRUE(
      s.LoadJson(R"({"i": 3, "f": 0.5, "b": true, "t": "7", "list": ["a", 1], "bad": "x", "flag": "off"})"));
  EXPECT_EQ(s.GetInt("i"), 3);
  EXPECT_FLOAT_EQ(s.GetFloat("i"), 3.0f);
  EXPECT_FLOAT_EQ(s.GetFloat("f"), 0.5f);
  EXPECT_TRUE(s.GetBool("b"));
  // The default is true on purpose: false can then only come from reading "off", not from falling
  // back.
  EXPECT_FALSE(s.GetBool("flag", true));
  EXPECT_EQ(s.GetInt("t"), 7);
  EXPECT_EQ(s.GetString("i"), "3");
  EXPECT_EQ(s.GetStringList("list"), (std::vector<std::string>{"a", "1"}));
  // A single text reads as a list of one, so a setting may be written either way.
  EXPECT_EQ(s.GetStringList("t"), (std::vector<std::string>{"7"}));
  EXPECT_EQ(s.GetInt("bad", 9), 9);
  // 0.5 is not a whole number, so the read gives the default 9 instead of rounding or cutting it
  // to 0.
  EXPECT_EQ(s.GetInt("f", 9), 9);
  EXPECT_EQ(s.GetString("missing", "d"), "d");
  EXPECT_EQ(s.GetStringList("missing", {"x"}), (std::vector<std::string>{"x"}));
  s.SetInt("i", 4);
  s.Remove("b");
  EXPECT_EQ(s.GetInt("i"), 4);
  EXPECT_FALSE(s.Has("b"));
  std::string error;
  EXPECT_FALSE(s.LoadJson("{", &error));
  EXPECT_EQ(s.GetInt("i"), 4);  // a failed load changes nothing
}

}  // namespace
}  // namespace tulvi::engine
