// The splash's minimum time and its one move on, with the start-up record and content ready early or late.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/startup/splash_manager.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using testing::StartupTest;

constexpr double FRAME = 1.0 / 60;

enum class EHeldBy { Server, PluginConsentForm };

struct ReadyCase {
  const char* name;
  EHeldBy heldBy;
  double readyAfter;      // seconds after the splash loads
  double expectedMainAt;  // seconds after the splash loads, at the earliest
};

void PrintTo(const ReadyCase& c, std::ostream* os) {
  *os << c.name;
}

class SplashTimingTest : public StartupTest, public ::testing::WithParamInterface<ReadyCase> {};

// The record and content become ready readyAfter seconds in: either the server answers only then, or the
// plug-in's own consent form stays open until then. Before 2 s the splash waits for its minimum time;
// after 2 s it goes on as soon as everything is ready. Either way the main screen loads once.
TEST_P(SplashTimingTest, MainScreenLoadsOnceAtTheLaterOfTwoSecondsAndReady) {
  const ReadyCase& c = GetParam();
  StartServer(SampleRecord("plain-init.json"));
  RunFrames(1);
  const double start = engine::Time::GameTime();
  if (c.heldBy == EHeldBy::Server) {
    HoldServer();
  } else {
    Bridge().consentFormUntil = start + c.readyAfter;
  }
  LoadSplash();
  // Up to the frame before the content is ready nothing moves on.
  ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() >= start + c.readyAfter - 1.5 * FRAME; }));
  EXPECT_TRUE(MainLoads().empty());
  RunFrames(1);
  if (c.heldBy == EHeldBy::Server) ReleaseServer();

  ASSERT_TRUE(RunUntil([&] { return !MainLoads().empty(); }, 10));
  const double mainAt = MainLoads().front() - start;
  EXPECT_GE(mainAt, c.expectedMainAt - 1e-9);
  // Ready late: at once (the few frames the answers and the bundle take on loopback); early: on the
  // frame the two seconds are up.
  EXPECT_LE(mainAt, c.expectedMainAt + 8 * FRAME);

  RunSeconds(3);
  EXPECT_EQ(MainLoads().size(), 1u);
  EXPECT_EQ(PopupCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ready, SplashTimingTest,
    ::testing::Values(ReadyCase{"ServerAfterHalfASecond", EHeldBy::Server, 0.5, 2.0},
                      ReadyCase{"ServerAfterFiveSeconds", EHeldBy::Server, 5.0, 5.0},
                      ReadyCase{"ConsentFormHalfASecond", EHeldBy::PluginConsentForm, 0.5, 2.0},
                      ReadyCase{"ConsentFormFiveSeconds", EHeldBy::PluginConsentForm, 5.0, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

using SplashMinimumTimeTest = StartupTest;

TEST_F(SplashMinimumTimeTest, EarlyContentWaitsForTheTwoSecondMarkExactly) {
  StartServer(SampleRecord("plain-init.json"));
  RunFrames(1);
  const double start = LoadSplash();
  RunSeconds(1.0);
  auto* splash = h->Find("Splash")->GetComponent<SplashManager>();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->IsBundleLoading());
  EXPECT_FALSE(splash->IsStart());
  // The frame before the two seconds are up still shows the splash.
  ASSERT_TRUE(RunUntil([&] { return engine::Time::GameTime() >= start + 2.0 - FRAME / 2; }));
  EXPECT_TRUE(MainLoads().empty());
  RunFrames(2);
  ASSERT_EQ(MainLoads().size(), 1u);
  EXPECT_NEAR(MainLoads().front() - start, 2.0, 1.5 * FRAME);
}

}  // namespace
}  // namespace tulvi::game::startup
