// The intro scene: the desktop logo animation stands in for the native video, at most three seconds, a tap
// skips it; on a device the scene waits for the native intro-video event. Either way the splash loads once.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/common/audio_manager.h"
#include "game/native/native_event.h"
#include "game/native/native_manager.h"
#include "game/scenes/startup/scenes.h"
#include "game/server/analytics_manager.h"
#include "game/startup/desktop_intro.h"
#include "game/startup/logo_manager.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using testing::StartupTest;

class LogoTest : public StartupTest {
 protected:
  LogoTest() {
    h->Scenes().Register(scenes::SPLASH_SCENE,
                         [this](engine::Scene&) { _splashLoads.push_back(engine::Time::GameTime()); });
  }
  double LoadLogo() {
    const double at = engine::Time::GameTime();
    h->Scenes().LoadScene(scenes::LOGO_SCENE);
    return at;
  }
  std::vector<double> _splashLoads;
};

TEST_F(LogoTest, DesktopIntroPlaysAtMostThreeSecondsThenTheSplashLoadsOnce) {
  Bridge();
  int finished = 0;
  native::NativeManager::NativeEvent()->AddIntroVideoListener([&] { ++finished; });
  const double start = LoadLogo();
  RunFrames(2);
  auto* intro = h->Find("Canvas/Logo")->GetComponent<DesktopIntro>();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_EQ(Bridge().introRequests, 1);
  // The jingle plays with it.
  EXPECT_NE(common::AudioManager::Instance()->FindSound(DesktopIntro::JINGLE), nullptr);
  // The analytics service was woken when the scene started.
  EXPECT_TRUE(server::AnalyticsManager::Instance()->IsAvailable());

  RunSeconds(intro->duration - 0.1);
  EXPECT_TRUE(_splashLoads.empty());
  RunSeconds(0.2);
  ASSERT_EQ(_splashLoads.size(), 1u);
  EXPECT_LE(_splashLoads.front() - start, DesktopIntro::MAX_DURATION);
  RunSeconds(2);
  EXPECT_EQ(_splashLoads.size(), 1u);
  EXPECT_EQ(finished, 1);
}

TEST_F(LogoTest, ATapSkipsTheIntro) {
  LoadLogo();
  RunSeconds(0.5);
  ASSERT_TRUE(_splashLoads.empty());
  h->Tap(640, 360);
  RunFrames(1);
  ASSERT_EQ(_splashLoads.size(), 1u);
  EXPECT_LT(_splashLoads.front(), 0.6);
  RunSeconds(3);
  EXPECT_EQ(_splashLoads.size(), 1u);
}

TEST_F(LogoTest, AnIntroLongerThanThreeSecondsIsCut) {
  LoadLogo();
  auto* intro = h->Find("Canvas/Logo")->GetComponent<DesktopIntro>();
  intro->duration = 10;
  RunSeconds(DesktopIntro::MAX_DURATION + 2.0 / 60);
  EXPECT_EQ(_splashLoads.size(), 1u);
}

TEST_F(LogoTest, WithANativeVideoTheSceneWaitsForItsEnd) {
  Bridge().playIntro = false;
  LoadLogo();
  RunSeconds(5);
  EXPECT_EQ(Bridge().introRequests, 1);
  EXPECT_TRUE(_splashLoads.empty());
  Bridge().NotifyIntroVideoFinished();
  Bridge().NotifyIntroVideoFinished();
  RunFrames(1);
  EXPECT_EQ(_splashLoads.size(), 1u);
}

TEST_F(LogoTest, TheIntroHookIsGivenBackWithTheScene) {
  LoadLogo();
  RunSeconds(3.2);
  ASSERT_EQ(_splashLoads.size(), 1u);
  // A later intro request, with no intro scene, falls back to the bridge's own event on the next frame.
  int finished = 0;
  native::NativeManager::NativeEvent()->AddIntroVideoListener([&] { ++finished; });
  Bridge().ShowIntroVideo();
  RunFrames(1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace tulvi::game::startup
