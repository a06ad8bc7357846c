/*
 * Drives an engine frame by frame through the harness and checks the order of phases, game time
 * against real time, work posted from other threads, and how pausing, quitting and errors are
 * handled. Order is checked with a journal that probes and recorders write to. Where a Recorder is
 * used, the journal is declared before the harness, because components may still write to it while
 * the harness shuts down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_inbox.h"
#include "engine/core/stopwatch.h"
#include "engine/core/time.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/core/recorder.h"

namespace tulvi::engine {
namespace {

using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;

class PhaseProbe : public ISystem {
 public:
  // Keeps only a reference, so the journal has to live as long as the probe ticks.
  explicit PhaseProbe(Journal& journal, std::string id) : _journal(journal), _id(std::move(id)) {}
  void Tick(EFramePhase phase) override { _journal.Add(_id + "@" + FramePhaseName(phase)); }

 private:
  Journal& _journal;
  std::string _id;
};

TEST(EngineTest, SystemsRunInTheirPhasesAroundTheBuiltInWork) {
  Journal journal;
  TestHarness harness;
  Engine& engine = harness.GetEngine();
  // The last argument orders systems within a phase around the components' own work: -1 puts
  // "early" before c.Start and 5 puts "late" after c.Update, though both run in Update.
  engine.AddSystem(std::make_unique<PhaseProbe>(journal, "late"), {EFramePhase::Update, EFramePhase::Render},
                   5);
  engine.AddSystem(std::make_unique<PhaseProbe>(journal, "early"), {EFramePhase::Update}, -1);
  engine.AddSystem(std::make_unique<PhaseProbe>(journal, "input"), {EFramePhase::Input});
  engine.AddSystem(std::make_unique<PhaseProbe>(journal, "tweens"), {EFramePhase::Tweens});
  engine.AddTick(EFramePhase::EndOfFrame, [&] { journal.Add("tick@EndOfFrame"); });
  GameObject::Create("c")->AddComponent<Recorder>(journal, "c");
  // Drops what the recorder wrote while being created, so the list below covers exactly one frame.
  journal.Take();
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("input@Input", "early@Update", "c.Start", "c.Update", "late@Update",
                                          "tweens@Tweens", "c.LateUpdate", "late@Render", "tick@EndOfFrame"));
  EXPECT_NE(engine.GetSystem<PhaseProbe>(), nullptr);
}

TEST(EngineTest, SystemsMayRemoveThemselvesWhileTicking) {
  TestHarness harness;
  Engine& engine = harness.GetEngine();
  int runs = 0;
  uint64_t id = 0;
  // The id is known only after AddTick returns, so the tick captures the variable by reference and
  // reads it when it first runs.
  id = engine.AddTick(EFramePhase::Update, [&] {
    ++runs;
    engine.RemoveTick(id);
  });
  harness.RunFrames(3);
  EXPECT_EQ(runs, 1);
  Journal journal;
  auto& probe = engine.AddSystem(std::make_unique<PhaseProbe>(journal, "x"), {EFramePhase::Render});
  // The engine owns the probe, so the reference is dead after this. It goes before the journal,
  // which is declared after the harness and is therefore destroyed first.
  engine.RemoveSystem(&probe);
  EXPECT_EQ(engine.GetSystem<PhaseProbe>(), nullptr);
}

TEST(EngineTest, FixedStepTimeIsExact) {
  TestHarness harness;
  harness.RunFrames(120);
  EXPECT_EQ(Time::FrameCount(), 120);
  // Compared exactly: a step rounded to 16667 microseconds would give 2000040 after 120 frames.
  EXPECT_EQ(Time::GameTimeMicros(), 2000000);
  EXPECT_EQ(Time::RealtimeMicros(), 2000000);
  EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60, 1e-6);

  Time::SetTimeScale(0);
  harness.RunFrames(60);
  EXPECT_EQ(Time::GameTimeMicros(), 2000000);  // paused
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 60, 1e-6);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.0, 1e-9);

  Time::SetTimeScale(2);
  // Thirty frames are half a real second, which counts as one second at scale 2 and takes game
  // time from 2 to 3.
  harness.RunFrames(30);
  EXPECT_NEAR(Time::GameTime(), 3.0, 1e-5);
}

TEST(EngineTest, LongStallsAreClampedInGameTimeButNotInRealTime) {
  TestHarness harness;
  harness.RunFrames(1);
  harness.Clock().Advance(5000000);  // five seconds in the background
  // This frame spans the five seconds plus its own step. Game time takes only a third of a second
  // of it, real time all of it.
  harness.RunFrames(1);
  EXPECT_NEAR(Time::DeltaTime(), 0.333333f, 1e-6);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.0 + 2.0 / 60, 1e-6);
}

TEST(EngineTest, InboxRunsWorkFromOtherThreadsAtTheStartOfTheFrame) {
  Journal journal;
  TestHarness harness;
  GameObject::Create("c")->AddComponent<Recorder>(journal, "c");
  journal.Take();
  std::shared_ptr<MainThreadInbox> inbox = harness.GetEngine().SharedInbox();
  // The worker holds a share of the inbox, and the journal is touched only when the posted work
  // runs on the main thread, so it needs no lock.
  std::thread worker([inbox, &journal] { inbox->Post([&journal] { journal.Add("posted"); }); });
  // Joined first, so the work is certain to be pending when it is counted.
  worker.join();
  EXPECT_EQ(inbox->Pending(), 1u);
  harness.RunFrames(1);
  EXPECT_THAT(journal.Take(), ElementsAre("posted", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST(EngineTest, WorkPostedWhileDrainingWaitsForTheNextFrame) {
  TestHarness harness;
  MainThreadInbox& inbox = harness.GetEngine().Inbox();
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    // If work posted during draining ran in the same drain, this would never end; instead it runs
    // once in each of the three frames.
    inbox.Post(again);
  };
  inbox.Post(again);
  harness.RunFrames(3);
  EXPECT_EQ(runs, 3);
}

class PauseListener : public Component {
 public:
  std::vector<bool> seen;
  bool quit = false;

 protected:
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
  void OnApplicationQuit() override { quit = true; }
};

TEST(EngineTest, PauseResumeAndQuitReachComponentsAndListeners) {
  auto harness = std::make_unique<TestHarness>();
  Engine& engine = harness->GetEngine();
  PauseListener* listener = GameObject::Create("l")->AddComponent<PauseListener>();
  std::vector<bool> events;
  auto connection = engine.applicationPause.Connect([&](bool p) { events.push_back(p); });
  engine.SetApplicationPaused(true);
  // Repeating the current state notifies nobody, so both lists hold one entry per change.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  EXPECT_EQ(listener->seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(events, (std::vector<bool>{true, false}));

  engine.Quit();
  EXPECT_TRUE(engine.IsQuitRequested());
  bool quitting = false;
  auto q = engine.applicationQuitting.Connect([&] { quitting = true; });
  // Shutdown destroys the component, after which the raw pointer would dangle; the Ref turns empty
  // and can still be tested.
  Ref<PauseListener> ref = listener;
  engine.Shutdown();
  EXPECT_TRUE(quitting);
  EXPECT_FALSE(ref);
}

TEST(EngineTest, ThrowingSystemIsLoggedAndTheFrameGoesOn) {
  TestHarness harness;
  Engine& engine = harness.GetEngine();
  int later = 0;
  // Added before the counting tick, so the count shows that the rest of the phase still runs after
  // the throw.
  engine.AddTick(EFramePhase::Update, [] { throw std::runtime_error("tick failed"); });
  engine.AddTick(EFramePhase::Update, [&] { ++later; });
  LogCapture capture;
  harness.RunFrames(2);
  EXPECT_EQ(later, 2);
  EXPECT_EQ(capture.Count("system in phase Update threw: tick failed"), 2);
}

TEST(EngineTest, NestedStepIsRefused) {
  TestHarness harness;
  Engine& engine = harness.GetEngine();
  // The inner call returns without starting a frame; otherwise it would call itself without end.
  engine.AddTick(EFramePhase::Update, [&] { engine.Step(); });
  harness.RunFrames(1);
  EXPECT_EQ(Time::FrameCount(), 1);
}

TEST(EngineTest, StopwatchMeasuresRealTime) {
  TestHarness harness;
  Stopwatch watch;
  EXPECT_FALSE(watch.IsRunning());
  watch.Start();
  harness.RunFrames(30);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 500);
  Time::SetTimeScale(0);  // real time goes on
  harness.RunFrames(30);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 1000);
  watch.Stop();
  // These frames pass while the watch is stopped and are not counted. Restart then begins again
  // from zero, and 6 frames make 100 ms.
  harness.RunFrames(30);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 1000);
  watch.Restart();
  harness.RunFrames(6);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 100);
  watch.Reset();
  EXPECT_EQ(watch.ElapsedMicros(), 0);
}

}  // namespace
}  // namespace tulvi::engine
