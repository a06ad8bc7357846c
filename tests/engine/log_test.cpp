/*
 * Checks that a live LogCapture keeps messages in their formatted form, counts repeats, and also
 * sees those the current log level would hold back.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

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
  // Contains compares whole messages, so a mere part of one does not match.
  EXPECT_FALSE(capture.Contains("scene"));
}

TEST(LogTest, CaptureSeesMessagesBelowTheLevel) {
  LogCapture capture;
  Log::SetLevel(ELogLevel::Error);
  Log::Debug("quiet");
  Log::SetLevel(ELogLevel::Debug);
  EXPECT_TRUE(capture.Contains("quiet"));
}

}  // namespace
}  // namespace tulvi::engine
