/*
 * Drives scene loading through a test harness and reads the results mostly from a journal of
 * lifecycle hooks. The fixture registers two scenes whose builders each create one recording root,
 * and a sceneLoaded listener adds its own entry, so the order of teardown, building and
 * notification shows up as one list. Journal::Take empties the list, which is why tests call it to
 * drop the entries of setup frames before the step they check. Loads asked for between frames with
 * LoadScene act at once, while those asked for inside a frame, and async ones, take effect when a
 * frame runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/testing/test_harness.h"
#include "tests/engine/core/recorder.h"

namespace tulvi::engine {
namespace {

using test::Journal;
using test::Recorder;
using ::testing::ElementsAre;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration order sets the build index: A gets 0 and B gets 1.
    for (const char* name : {"A", "B"}) {
      // The name is captured by value because the builder runs long after this loop has ended; the
      // pointer stays valid since it refers to a string literal.
      harness.Scenes().Register(name, [this, name](Scene& scene) {
        EXPECT_EQ(scene.Name(), name);
        GameObject* root = GameObject::Create(std::string("root") + name);
        root->AddComponent<Recorder>(journal, name);
      });
    }
    loaded = harness.Scenes().sceneLoaded.Connect([this](Scene& s) { journal.Add("loaded " + s.Name()); });
  }
  Journal journal;  // outlives the harness: recorders write to it at shutdown
  TestHarness harness;
  // Declared last, so it is destroyed first, while the scene manager it listens to still exists.
  Connection loaded;
};

TEST_F(SceneTest, LoadSceneReplacesTheActiveSceneAndLogsIt) {
  LogCapture capture;
  ASSERT_TRUE(harness.Scenes().LoadScene("A"));
  EXPECT_EQ(harness.Scenes().GetActiveScene().Name(), "A");
  // Awake and OnEnable run during the load itself, before sceneLoaded fires. Start is absent
  // because it waits for the next frame.
  EXPECT_THAT(journal.Take(), ElementsAre("A.Awake", "A.OnEnable", "loaded A"));
  harness.RunFrames(1);
  // Drops the entries of A's first frame, so that the next Take shows the switch alone.
  journal.Take();

  ASSERT_TRUE(harness.Scenes().LoadScene("B"));
  // The old scene is disabled and destroyed completely before the new one is built.
  EXPECT_THAT(journal.Take(), ElementsAre("A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "loaded B"));
  EXPECT_EQ(GameObject::Find("rootA"), nullptr);
  EXPECT_NE(GameObject::Find("rootB"), nullptr);
  EXPECT_EQ(capture.Count("Scene loaded: A"), 1);
  EXPECT_EQ(capture.Count("Scene loaded: B"), 1);
  EXPECT_EQ(harness.Scenes().GetActiveScene().BuildIndex(), 1);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndNothingChanges) {
  harness.Scenes().LoadScene("A");
  LogCapture capture;
  EXPECT_FALSE(harness.Scenes().LoadScene("Nope"));
  EXPECT_EQ(harness.Scenes().LoadSceneAsync("Nope"), nullptr);
  // The direct and the async call each log the same message, hence two.
  EXPECT_EQ(capture.Count("Scene 'Nope' couldn't be loaded: no scene of that name is registered"), 2);
  EXPECT_EQ(harness.Scenes().GetActiveScene().Name(), "A");
}

TEST_F(SceneTest, LoadSceneDuringAFrameHappensAtItsEnd) {
  harness.Scenes().LoadScene("A");
  harness.RunFrames(1);
  journal.Take();
  auto* trigger = GameObject::Create("trigger")->AddComponent<Recorder>(journal, "t");
  trigger->onUpdate = [&] {
    harness.Scenes().LoadScene("B");
    // Right after the call the old scene is still active: the switch waits until the objects of
    // this frame have been updated.
    EXPECT_EQ(harness.Scenes().GetActiveScene().Name(), "A");
    trigger->onUpdate = nullptr;
  };
  harness.RunFrames(1);
  EXPECT_EQ(harness.Scenes().GetActiveScene().Name(), "B");
  EXPECT_EQ(GameObject::Find("trigger"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  harness.Scenes().LoadScene("A");
  GameObject* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Recorder>(journal, "keeper");
  Object::DontDestroyOnLoad(keeper);
  GameObject* child = GameObject::Create("child", keeper->GetTransform());
  // The call must neither detach the child nor move it; the lookup of "keeper/child" after the
  // switch proves it.
  Object::DontDestroyOnLoad(child);  // a child keeps its root's place
  harness.RunFrames(1);
  journal.Take();

  std::shared_ptr<AsyncOperation> op = harness.Scenes().LoadSceneAsync("B");
  ASSERT_NE(op, nullptr);
  op->SetAllowSceneActivation(false);
  bool completed = false;
  // The listener stores IsDone rather than true, which checks that the operation already counts as
  // done when the event fires.
  op->completed.AddListener([&](AsyncOperation& o) { completed = o.IsDone(); });
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  // The first frame takes progress from 0 to 0.9, and there it stays for as long as activation is
  // held back.
  for (int i = 0; i < 5; ++i) {
    harness.RunFrames(1);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_NE(GameObject::Find("rootA"), nullptr);  // the old scene stays meanwhile
  }
  journal.Take();

  op->SetAllowSceneActivation(true);
  harness.RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_TRUE(completed);
  // Allowing activation does not cut the frame short: A still gets its Update and LateUpdate, and
  // the switch follows. The keeper's hooks come before A's although A was created first.
  EXPECT_THAT(journal.Take(), ElementsAre("keeper.Update", "A.Update", "keeper.LateUpdate", "A.LateUpdate",
                                          "A.OnDisable", "A.OnDestroy", "B.Awake", "B.OnEnable", "loaded B"));
  EXPECT_EQ(GameObject::Find("rootA"), nullptr);
  EXPECT_EQ(GameObject::Find("keeper/child"), child);
  EXPECT_EQ(keeper->GetScene(), &harness.Scenes().PersistentScene());
  harness.RunFrames(1);
  // B was built at the end of the previous frame, so its Start runs now, ahead of every Update.
  EXPECT_THAT(journal.Take(),
              ElementsAre("B.Start", "keeper.Update", "B.Update", "keeper.LateUpdate", "B.LateUpdate"));
}

// The navigation helper's loader: wait a frame, start the load, wait a frame, then poll each frame and
// allow activation once the load reports 0.9. It lives on a persistent object.
class Loader : public Component {
 public:
  // Frame numbers at which the load was asked for and then allowed to activate.
  std::vector<int64_t> steps;
  // The name is taken by value so that it lives in the coroutine's own frame; a reference could
  // dangle after the first wait.
  Task CLoadSceneAsync(std::string name) {
    co_await WaitForNextFrame();
    std::shared_ptr<AsyncOperation> op = SceneManager::Main().LoadSceneAsync(name);
    op->SetAllowSceneActivation(false);
    steps.push_back(Time::FrameCount());
    co_await WaitForNextFrame();
    // Started after frame 1, the coroutine asks for the load in frame 2, enters this loop in frame
    // 3 and sees 0.9 in frame 4. A round waits twice, so a load that is not ready yet is looked at
    // again two frames later.
    while (!op->IsDone()) {
      co_await WaitForNextFrame();
      if (op->Progress() >= 0.9f) {
        op->SetAllowSceneActivation(true);
        steps.push_back(Time::FrameCount());
        co_return;
      }
      co_await WaitForNextFrame();
    }
  }
};

TEST_F(SceneTest, TimedSequenceOnAPersistentObjectDrivesAHeldBackLoad) {
  harness.Scenes().LoadScene("A");
  GameObject* util = GameObject::Create("Util");
  Object::DontDestroyOnLoad(util);
  Loader* loader = util->AddComponent<Loader>();
  harness.RunFrames(1);
  loader->StartCoroutine(loader->CLoadSceneAsync("B"));  // started after frame 1
  harness.RunFrames(3);
  EXPECT_THAT(loader->steps, ElementsAre(2, 4));             // load asked in frame 2, allowed in frame 4
  EXPECT_EQ(harness.Scenes().GetActiveScene().Name(), "B");  // activated at the end of frame 4
  EXPECT_EQ(GameObject::Find("Util"), util);
}

TEST_F(SceneTest, AsyncLoadsRunOneAfterAnother) {
  harness.Scenes().LoadScene("A");
  auto first = harness.Scenes().LoadSceneAsync("B");
  auto second = harness.Scenes().LoadSceneAsync("A");
  // One frame finishes one load. The second operation stays at 0 until the first is done, then
  // completes in the next frame.
  harness.RunFrames(1);
  EXPECT_TRUE(first->IsDone());
  EXPECT_FLOAT_EQ(second->Progress(), 0.0f);
  harness.RunFrames(1);
  EXPECT_TRUE(second->IsDone());
  EXPECT_EQ(harness.Scenes().GetActiveScene().Name(), "A");
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsOnLoad) {
  harness.Scenes().LoadScene("A");
  harness.RunFrames(30);
  // 30 frames of 1/60 s make 0.5 s.
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.5, 1e-9);
  harness.Scenes().LoadScene("B");
  harness.RunFrames(6);
  // The load restarts this clock, so 6 frames give 0.1 s, while game time runs on: 36 frames, 0.6
  // s.
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.1, 1e-9);
  EXPECT_NEAR(Time::GameTime(), 0.6, 1e-9);
}

}  // namespace
}  // namespace tulvi::engine
