/*
 * Checks the text that Log produces: formatting, filtering by level, cutting of long values and
 * lines, and output to a file. A LogCapture collects the messages as entries that can be matched
 * whole or in part. The level, the development flag and the open file belong to Log as a whole and
 * not to a test, so tests that change them set them again before they end.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tulvi::engine {
namespace {

TEST(LogTest, CaptureRecordsExactTextsAtEveryLevel) {
  LogCapture capture;
  Log::Warning("이미 Background가 활성화 되어 있습니다.");
  Log::Info("scene {} loaded", "01.MainScene");
  Log::Info("scene {} loaded", "01.MainScene");
  EXPECT_TRUE(capture.Contains("이미 Background가 활성화 되어 있습니다."));
  EXPECT_EQ(capture.Count("scene 01.MainScene loaded"), 2);
  EXPECT_TRUE(capture.ContainsFragment("MainScene"));
  // Contains compares whole messages, so a word from inside one does not match; that is what
  // ContainsFragment is for.
  EXPECT_FALSE(capture.Contains("scene"));
}

// The level must not filter what a capture sees, so tests can check debug messages whatever the
// level is. It is set to Debug again before the check, so a failure cannot leave later tests with
// a quiet log.
TEST(LogTest, CaptureSeesMessagesBelowTheLevel) {
  LogCapture capture;
  Log::SetLevel(ELogLevel::Error);
  Log::Debug("quiet");
  Log::SetLevel(ELogLevel::Debug);
  EXPECT_TRUE(capture.Contains("quiet"));
}

TEST(LogTest, LongTextValuesAreCutWithTheirSize) {
  LogCapture capture;
  const std::string address = "http://127.0.0.1:8080/static/" + std::string(3'000'000, 'a') + ".png";
  Log::Info("<color=blue>GetTexture :</color> {} ({} tries)", address, 2);
  ASSERT_EQ(capture.Entries().size(), 1u);
  const std::string& line = capture.Entries()[0].message;
  // Only the value is cut: the text around it and the later "(2 tries)" stay whole. The size given
  // is that of the full value, here 3,000,033 bytes.
  EXPECT_EQ(line, "<color=blue>GetTexture :</color> " + address.substr(0, Log::MAX_VALUE_LENGTH) +
                      "\u2026 (" + std::to_string(address.size()) + " bytes) (2 tries)");
  // Short values, and values of other types, are written as they are.
  Log::Info("{} {} {}", std::string(Log::MAX_VALUE_LENGTH, 'b'), std::string_view("c"), 3.5);
  EXPECT_TRUE(capture.Contains(std::string(Log::MAX_VALUE_LENGTH, 'b') + " c 3.5"));
  const char* missing = nullptr;
  // A null C string is written as "(null)" instead of being read.
  Log::Info("name {}", missing);
  EXPECT_TRUE(capture.Contains("name (null)"));
  // A cut never splits a character: 301 Korean syllables keep 300 whole ones.
  std::string korean;
  for (size_t i = 0; i <= Log::MAX_VALUE_LENGTH; ++i) korean += "가";
  Log::Warning("{}", korean);
  // The limit counts characters but the reported size counts bytes: each syllable takes 3 bytes in
  // UTF-8, so 301 of them are 903 bytes and the 300 kept are 900.
  EXPECT_TRUE(capture.Contains(korean.substr(0, 3 * Log::MAX_VALUE_LENGTH) + "\u2026 (903 bytes)"));
}

TEST(LogTest, AMessageMadeElsewhereIsCutToTheLineLimit) {
  LogCapture capture;
  // Write gets finished text with no separate values to shorten, so the limit for the whole line
  // applies.
  Log::Write(ELogLevel::Error, std::string(100'000, 'x'));
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].message,
            std::string(Log::MAX_MESSAGE_LENGTH, 'x') + "\u2026 (100000 bytes)");
}

TEST(LogTest, FileReceivesMessagesAndTheDevelopmentFlagSetsTheLevel) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tulvi_log_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  bool wasDevelopment = Log::IsDevelopmentBuild();
  // The "nested" folder does not exist yet; OpenFile has to create it.
  ASSERT_TRUE(Log::OpenFile(dir / "nested" / "tulvi.log"));
  Log::SetDevelopmentBuild(false);
  Log::Debug("hidden debug line");
  Log::Info("visible info line");
  Log::SetDevelopmentBuild(true);
  EXPECT_TRUE(Log::IsDevelopmentBuild());
  Log::Debug("development debug line");
  // Closing comes before reading so that all lines are in the file, and the message after it must
  // not get there.
  Log::CloseFiles();
  Log::Info("after closing");
  std::stringstream text;
  text << std::ifstream(dir / "nested" / "tulvi.log").rdbuf();
  EXPECT_EQ(text.str().find("hidden debug line"), std::string::npos);
  EXPECT_NE(text.str().find("visible info line"), std::string::npos);
  EXPECT_NE(text.str().find("development debug line"), std::string::npos);
  EXPECT_EQ(text.str().find("after closing"), std::string::npos);
  Log::SetDevelopmentBuild(wasDevelopment);
  // Set after the development flag, because setting that flag changes the level too.
  Log::SetLevel(ELogLevel::Debug);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tulvi::engine
