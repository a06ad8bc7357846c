// The connectivity check: two probes in turn, the online event once; the desktop's reachability answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "game/popup/exception.h"
#include "game/startup/check_internet_connect.h"
#include "game/startup/network_reachability.h"
#include "tests/game/startup/startup_fixture.h"

namespace tulvi::game::startup {
namespace {

using testing::StartupTest;
using Interface = NetworkReachability::Interface;

// Exercises the online check from both ends: the component that probes addresses, and the rule
// that decides from a list of network interfaces. The fixture's helper creates the component and
// counts its event, while each probing test first arranges the addresses in the global settings
// and then runs frames so the requests can finish. The assume-online switch lives in those same
// process-wide settings, so the destructor removes it before another test can see it. The tests on
// interfaces need no fixture.
class ConnectivityTest : public StartupTest {
 protected:
  ~ConnectivityTest() override {
    engine::Settings::Global().Remove(NetworkReachability::ASSUME_ONLINE_SETTING);
  }

  // The listener is added after AddComponent returns, so an event raised inside AddComponent
  // itself would not be counted. It captures the fixture, which therefore has to outlive the
  // component's probing.
  CheckInternetConnect* Check() {
    auto* check = engine::GameObject::Create("Check")->AddComponent<CheckInternetConnect>();
    check->onInternetConnectChecked.AddListener([this] { ++_online; });
    return check;
  }
  int _online = 0;
};

TEST_F(ConnectivityTest, TheSecondProbeIsTriedWhenTheFirstFails) {
  StartServer(SampleRecord("plain-init.json"));
  ProbesUnreachable();
  // Has to be read after ProbesUnreachable, because closed[0] is then the failing address. It
  // stays first in the new list and the running server comes second, so only a second attempt can
  // succeed.
  const std::vector<std::string> closed =
      engine::Settings::Global().GetStringList(CheckInternetConnect::PROBE_SETTING);
  engine::Settings::Global().SetStringList(CheckInternetConnect::PROBE_SETTING,
                                           {closed[0], _server->Base() + "/"});
  engine::LogCapture log;
  Check();
  RunFrames(4);
  EXPECT_EQ(_online, 1);
  EXPECT_EQ(log.Count(CheckInternetConnect::ONLINE_LOG), 1);
  EXPECT_TRUE(log.ContainsFragment("connectivity probe " + closed[0] + " failed"));
  EXPECT_EQ(PopupCount(), 0);
  // Another second of frames shows that the event is not raised again later.
  RunSeconds(1);
  EXPECT_EQ(_online, 1);
}

TEST_F(ConnectivityTest, NeitherProbeAnsweringShowsTheNoConnectionPopupOnly) {
  StartServer(SampleRecord("plain-init.json"));
  ProbesUnreachable();
  Check();
  RunFrames(4);
  EXPECT_EQ(_online, 0);
  EXPECT_EQ(PopupCount(), 1);
  EXPECT_NE(dynamic_cast<popup::Exception*>(TopPopup()), nullptr);
}

TEST_F(ConnectivityTest, ProbeAddressesComeFromTheSettings) {
  engine::Settings& settings = engine::Settings::Global();
  // With the setting gone, ProbeUrls falls back to the defaults.
  settings.Remove(CheckInternetConnect::PROBE_SETTING);
  EXPECT_EQ(CheckInternetConnect::ProbeUrls(), CheckInternetConnect::DefaultProbeUrls());
  ASSERT_EQ(CheckInternetConnect::DefaultProbeUrls().size(), 2u);
  for (const std::string& url : CheckInternetConnect::DefaultProbeUrls())
    EXPECT_THAT(url, ::testing::StartsWith("https://"));
  // Three addresses go in and two come out: entries after the second are ignored.
  settings.SetStringList(CheckInternetConnect::PROBE_SETTING, {"http://a/", "http://b/", "http://c/"});
  EXPECT_EQ(CheckInternetConnect::ProbeUrls(), (std::vector<std::string>{"http://a/", "http://b/"}));
}

TEST_F(ConnectivityTest, IsInternetConnectAnswersAtOnceAndTheSettingAssumesOnline) {
  engine::Settings::Global().SetBool(NetworkReachability::ASSUME_ONLINE_SETTING, true);
  int answers = 0;
  bool connected = false;
  CheckInternetConnect::IsInternetConnect([&](bool c) {
    ++answers;
    connected = c;
  });
  // No frame has run since the call, so the callback must have been called before
  // IsInternetConnect returned.
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(connected);

  engine::Settings::Global().SetBool(NetworkReachability::ASSUME_ONLINE_SETTING, false);
  CheckInternetConnect::IsInternetConnect([&](bool c) {
    ++answers;
    connected = c;
  });
  EXPECT_EQ(answers, 2);
  // Without the assumption the answer depends on the machine running the test, so it is compared
  // with the same computation, not with a fixed value.
  EXPECT_EQ(connected, NetworkReachability::AnyUsable(NetworkReachability::ListInterfaces()));
}

TEST(NetworkReachabilityTest, OnlyARunningInterfaceWithAnAddressBeyondLoopbackCounts) {
  // After the name the flags read as up, running, loopback and has an address. Here lo fails on
  // the third, noCarrier on the second, noAddress on the fourth and down on the first two; eth
  // alone passes.
  const Interface lo{"lo", true, true, true, true};
  const Interface eth{"eth0", true, true, false, true};
  const Interface down{"eth1", false, false, false, true};
  const Interface noCarrier{"wlan0", true, false, false, true};
  const Interface noAddress{"eth2", true, true, false, false};
  EXPECT_FALSE(NetworkReachability::AnyUsable({}));
  EXPECT_FALSE(NetworkReachability::AnyUsable({lo}));
  EXPECT_FALSE(NetworkReachability::AnyUsable({lo, down, noCarrier, noAddress}));
  // One usable interface is enough, whatever stands beside it.
  EXPECT_TRUE(NetworkReachability::AnyUsable({lo, eth}));
  EXPECT_TRUE(NetworkReachability::AnyUsable({down, eth}));
}

// Expects Linux's name for the loopback. A count of one also means that an interface with several
// addresses is not listed once per address.
TEST(NetworkReachabilityTest, ThisMachineListsItsLoopbackOnce) {
  std::vector<Interface> interfaces = NetworkReachability::ListInterfaces();
  int loopbacks = 0;
  for (const Interface& i : interfaces) {
    if (i.name == "lo") {
      ++loopbacks;
      EXPECT_TRUE(i.loopback);
      EXPECT_TRUE(i.up);
    }
  }
  EXPECT_EQ(loopbacks, 1);
}

}  // namespace
}  // namespace tulvi::game::startup
