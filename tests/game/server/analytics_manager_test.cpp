// Content visits, play time and entry events, through the local stand-in and through a recording service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/testing/test_harness.h"
#include "game/server/analytics_manager.h"
#include "game/server/local_analytics_service.h"

namespace tulvi::game::server {
namespace {

using engine::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Answers the dependency check with a chosen status, optionally from another thread, and records events.
class RecordingService : public IAnalyticsService {
 public:
  // By default the answer comes before CheckAndFixDependenciesAsync returns; with answerElsewhere
  // it comes from a second thread at a moment the test does not control.
  explicit RecordingService(EDependencyStatus status, bool answerElsewhere = false)
      : _status(status), _elsewhere(answerElsewhere) {}
  // A std::thread that is still joinable when destroyed ends the process, so a test that never
  // called Join() is covered here.
  ~RecordingService() override {
    if (_thread.joinable()) _thread.join();
  }

  void CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> done) override {
    if (_elsewhere) {
      // The callback and the status are copied into the lambda, so the thread touches no member of
      // the service while it runs. The handle is kept for Join() and the destructor.
      _thread = std::thread([done, status = _status] { done(status); });
    } else {
      done(_status);
    }
  }
  // Flattens an event into one string that tests can compare whole: the name, then " name=value"
  // for each parameter in the order given. A visit of 3 s becomes
  // "contents_playtime_wrongpicture_VS play_time=3 value=3"; an event without parameters is just
  // its name.
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
    std::string line(name);
    for (const AnalyticsParameter& p : parameters) line += " " + p.name + "=" + std::to_string(p.value);
    events.push_back(line);
  }
  // Waits until the answering thread has finished, callback included. Does nothing when the answer
  // was given directly, and the destructor then finds nothing left to join.
  void Join() {
    if (_thread.joinable()) _thread.join();
  }

  std::vector<std::string> events;

 private:
  EDependencyStatus _status;
  bool _elsewhere;
  std::thread _thread;
};

// The clock and the service factory are set through static functions and so outlive a single test;
// the fixture installs them and takes them back.
class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads `now` at each call, so a test moves the wall clock simply by adding seconds
    // to the member.
    AnalyticsManager::SetUnixClock([this] { return now; });
  }
  void TearDown() override {
    // The clock holds a pointer to this fixture and the factory shares ownership of a service;
    // both are dropped before the fixture is destroyed.
    AnalyticsManager::SetUnixClock(nullptr);
    AnalyticsManager::SetServiceFactory(nullptr);
  }

  // The factory has to be in place before Init(), or the manager would not get the recording
  // service. The test keeps its own shared pointer to read the events afterwards.
  AnalyticsManager* InitWith(std::shared_ptr<RecordingService> service) {
    AnalyticsManager::SetServiceFactory([service] { return service; });
    AnalyticsManager* manager = AnalyticsManager::Instance();
    manager->Init();
    return manager;
  }

  // Parses the event file line by line. A file that was never written gives an empty list, and a
  // line that is not JSON makes parse() throw and fails the test.
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> lines;
    auto text = engine::Files::ReadText(engine::Application::PersistentDataPath() / "analytics.jsonl");
    if (!text) return lines;
    size_t start = 0;
    while (start < text->size()) {
      size_t end = text->find('\n', start);
      lines.push_back(nlohmann::json::parse(text->substr(start, end - start)));
      // Steps over the newline; after the last one `start` equals the text's size and the loop
      // ends.
      start = end + 1;
    }
    return lines;
  }

  // Wall-clock time in whole seconds, fixed so that play times come out exact.
  int64_t now = 1797984000;
  engine::TestHarness _harness;
};

TEST_F(AnalyticsManagerTest, TheLocalStandInAppendsOneJsonLinePerEvent) {
  AnalyticsManager* manager = AnalyticsManager::Instance();
  // No factory is set in this test, so the manager uses its own choice of service, the one that
  // writes the file.
  manager->Init();
  ASSERT_TRUE(manager->IsAvailable());
  LogCapture log;
  manager->ContentsClick("jigsaw_car");
  now += 42;
  manager->ContentsPlaytime();
  manager->GameEntry("privacy_agree");

  std::vector<nlohmann::json> lines = FileLines();
  // One click reports two events, the general one and the one for the content; the play time and
  // the entry add one each, which makes four.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "contents_click_all");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
  EXPECT_EQ(lines[1]["event"], "contents_click_jigsaw_car");
  EXPECT_EQ(lines[2]["event"], "contents_playtime_jigsaw_car");
  // The elapsed 42 s are sent twice, under both names.
  EXPECT_EQ(lines[2]["parameters"], (nlohmann::json{{"play_time", 42}, {"value", 42}}));
  EXPECT_EQ(lines[3]["event"], "game_entry_privacy_agree");
  EXPECT_TRUE(lines[3]["time_ms"].is_number_integer());
  EXPECT_TRUE(log.Contains("top contents_click_jigsaw_car"));
  EXPECT_TRUE(log.Contains("top contents_playtime_jigsaw_car"));
  EXPECT_TRUE(log.Contains("game_entry_privacy_agree"));
}

TEST_F(AnalyticsManagerTest, PlayTimeIsWholeSecondsOfWallClockNotGameTime) {
  auto service = std::make_shared<RecordingService>(EDependencyStatus::Available);
  AnalyticsManager* manager = InitWith(service);
  manager->ContentsClick("wrongpicture_VS");
  _harness.RunSeconds(100);  // game time runs on; the wall clock says 3 s
  now += 3;
  manager->ContentsPlaytime();
  EXPECT_THAT(service->events, ElementsAre("contents_click_all", "contents_click_wrongpicture_VS",
                                           "contents_playtime_wrongpicture_VS play_time=3 value=3"));
}

TEST_F(AnalyticsManagerTest, PlayTimeWithoutAnOpenVisitSendsNothing) {
  auto service = std::make_shared<RecordingService>(EDependencyStatus::Available);
  AnalyticsManager* manager = InitWith(service);
  manager->ContentsPlaytime();
  EXPECT_THAT(service->events, IsEmpty());

  manager->ContentsClick("coloringbook_dino");
  manager->ContentsPlaytime();
  // `now` has not moved, so the visit lasts 0 s. It is still reported, which separates a visit of
  // no length from no visit.
  manager->ContentsPlaytime();  // the visit is closed already
  EXPECT_THAT(service->events, ElementsAre("contents_click_all", "contents_click_coloringbook_dino",
                                           "contents_playtime_coloringbook_dino play_time=0 value=0"));
}

TEST_F(AnalyticsManagerTest, ASecondClickRestartsTheVisit) {
  auto service = std::make_shared<RecordingService>(EDependencyStatus::Available);
  AnalyticsManager* manager = InitWith(service);
  manager->ContentsClick("jigsaw_habit");
  now += 10;
  manager->ContentsClick("jigsaw_job");
  now += 5;
  manager->ContentsPlaytime();
  // Two clicks give four events and the play time is the fifth. The first visit ends without a
  // play time of its own, and the 5 s count from the second click, not 15 s from the first.
  ASSERT_EQ(service->events.size(), 5u);
  EXPECT_EQ(service->events[4], "contents_playtime_jigsaw_job play_time=5 value=5");
}

TEST_F(AnalyticsManagerTest, AnUnavailableServiceDropsEveryReportAndLogsOnce) {
  auto service = std::make_shared<RecordingService>(EDependencyStatus::UnavailableMissing);
  // The capture starts before InitWith because the service answers during Init(), which is when
  // the message can be logged.
  LogCapture log;
  AnalyticsManager* manager = InitWith(service);
  EXPECT_FALSE(manager->IsAvailable());
  manager->ContentsClick("jigsaw_car");
  manager->ContentsPlaytime();
  manager->GameEntry("privacy_agree");
  EXPECT_THAT(service->events, IsEmpty());
  // A click on an unavailable service must not leave a visit open either.
  EXPECT_FALSE(manager->HasOpenVisit());
  EXPECT_EQ(log.Count("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
}

TEST_F(AnalyticsManagerTest, TheReadinessAnswerMayArriveFromAnotherThread) {
  auto service = std::make_shared<RecordingService>(EDependencyStatus::Available, true);
  AnalyticsManager* manager = InitWith(service);
  // Without this wait the next line would race with the answering thread and could see the manager
  // not ready yet.
  service->Join();
  EXPECT_TRUE(manager->IsAvailable());
  manager->GameEntry("privacy_agree");
  EXPECT_THAT(service->events, ElementsAre("game_entry_privacy_agree"));
}

}  // namespace
}  // namespace tulvi::game::server
