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
  EXPECT_FALSE(capture.Contains("scene"));
}

TEST(LogTest, CaptureSeesMessagesBelowTheLevel) {
  LogCapture capture;
  Log::SetLevel(ELogLevel::Error);
  Log::Debug("quiet");
  Log::SetLevel(ELogLevel::Debug);
  EXPECT_TRUE(capture.Contains("quiet"));
}

TEST(LogTest, FileReceivesMessagesAndTheDevelopmentFlagSetsTheLevel) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tulvi_log_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  bool wasDevelopment = Log::IsDevelopmentBuild();
  ASSERT_TRUE(Log::OpenFile(dir / "nested" / "tulvi.log"));
  Log::SetDevelopmentBuild(false);
  Log::Debug("hidden debug line");
  Log::Info("visible info line");
  Log::SetDevelopmentBuild(true);
  EXPECT_TRUE(Log::IsDevelopmentBuild());
  Log::Debug("development debug line");
  Log::CloseFiles();
  Log::Info("after closing");
  std::stringstream text;
  text << std::ifstream(dir / "nested" / "tulvi.log").rdbuf();
  EXPECT_EQ(text.str().find("hidden debug line"), std::string::npos);
  EXPECT_NE(text.str().find("visible info line"), std::string::npos);
  EXPECT_NE(text.str().find("development debug line"), std::string::npos);
  EXPECT_EQ(text.str().find("after closing"), std::string::npos);
  Log::SetDevelopmentBuild(wasDevelopment);
  Log::SetLevel(ELogLevel::Debug);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tulvi::engine
