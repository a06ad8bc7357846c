/*
 * Tests events and single callbacks, mostly where the listener list changes while a dispatch is
 * running: listeners that remove themselves or others, add new ones, dispatch again, throw, or
 * destroy the event. Most tests record calls in a list or counter and compare it after each
 * Invoke. Listeners capture locals by reference, so those must outlive the dispatches that use
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/test_harness.h"

namespace tulvi::engine {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, ListenersRunInOrderAndCanBeRemovedById) {
  Event<int> e;
  std::vector<std::string> calls;
  uint64_t a = e.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Invoke(1);
  e.RemoveListener(a);
  e(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
  EXPECT_EQ(e.ListenerCount(), 1);
  // An empty function is not added, and id 0 reports that.
  EXPECT_EQ(e.AddListener(nullptr), 0u);
  e.RemoveAllListeners();
  EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(EventTest, RemovalAndAdditionDuringDispatch) {
  Event<> e;
  std::vector<std::string> calls;
  uint64_t b = 0, c = 0;
  e.AddListener([&] {
    calls.push_back("a");
    e.RemoveListener(b);                               // later listener: skipped in this dispatch already
    c = e.AddListener([&] { calls.push_back("c"); });  // added: first called next time
  });
  b = e.AddListener([&] { calls.push_back("b"); });
  uint64_t self = 0;
  self = e.AddListener([&] {
    calls.push_back("self");
    e.RemoveListener(self);  // removing itself while running
  });
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("a", "self"));
  calls.clear();
  // Takes out the listener added by the first dispatch. The second dispatch adds a new one, which
  // is heard only in the third.
  e.RemoveListener(c);
  e.Invoke();  // a adds another c
  EXPECT_THAT(calls, ElementsAre("a"));
  calls.clear();
  e.Invoke();
  EXPECT_THAT(calls, ElementsAre("a", "c"));
}

TEST(EventTest, NestedDispatchAndRemoveAllDuringDispatch) {
  Event<int> e;
  std::vector<int> calls;
  e.AddListener([&](int depth) {
    calls.push_back(depth);
    if (depth < 2) e.Invoke(depth + 1);
  });
  e.AddListener([&](int depth) {
    calls.push_back(10 + depth);
    if (depth == 2) e.RemoveAllListeners();
  });
  // The first listener dispatches again before the second gets its turn, so 0, 1 and 2 come first.
  // At depth 2 the second records 12 and clears the list, so 11 and 10 never appear.
  e.Invoke(0);
  // Removed at depth 2: the outer dispatches skip the second listener from then on.
  EXPECT_THAT(calls, ElementsAre(0, 1, 2, 12));
  e.Invoke(0);
  EXPECT_THAT(calls.size(), 4u);
  EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(EventTest, ConnectionsDisconnectWhenDropped) {
  Event<> e;
  int calls = 0;
  {
    Connection c = e.Connect([&] { ++calls; });
    EXPECT_TRUE(c.IsConnected());
    e.Invoke();
  }
  e.Invoke();
  EXPECT_EQ(calls, 1);

  Connection moved;
  {
    Connection c = e.Connect([&] { ++calls; });
    // The move hands over the duty to disconnect, so the end of c leaves the listener in place.
    moved = std::move(c);
  }
  e.Invoke();
  EXPECT_EQ(calls, 2);
  moved.Disconnect();
  EXPECT_FALSE(moved.IsConnected());

  // A connection may outlive its event.
  Connection late;
  {
    Event<> shortLived;
    // The event goes first here; the connection notices this and reports itself as not connected.
    late = shortLived.Connect([] {});
  }
  EXPECT_FALSE(late.IsConnected());
}

TEST(EventTest, ListenersBoundToAnOwnerDieWithIt) {
  TestHarness harness;
  GameObject* owner = GameObject::Create("owner");
  Event<> e;
  int calls = 0;
  e.AddListener(owner, [&] { ++calls; });
  e.Invoke();
  // Nobody removes the listener by hand: the owner's destruction is enough to keep it from being
  // called and to take it off the count.
  Object::Destroy(owner);
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.ListenerCount(), 0);
}

TEST(EventTest, EventDestroyedByItsListener) {
  auto e = std::make_unique<Event<>>();
  int after = 0;
  // Destroys the event from within its own Invoke, so the dispatch must not depend on the event
  // object for the listeners still to come.
  e->AddListener([&] { e.reset(); });
  e->AddListener([&] { ++after; });
  e->Invoke();
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(after, 1);  // the dispatch that was running finishes
}

TEST(EventTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
  Event<> e;
  int calls = 0;
  e.AddListener([] { throw std::runtime_error("listener failed"); });
  e.AddListener([&] { ++calls; });
  LogCapture capture;
  e.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(capture.Contains("event listener threw: listener failed"));
  uint64_t id = e.AddListener([&] { calls += 10; });  // the list is not stuck in dispatch
  e.Invoke();
  // The first dispatch left 1; this one adds 1 and 10, with the throwing listener running again
  // before them.
  EXPECT_EQ(calls, 12);
  e.RemoveListener(id);
  EXPECT_EQ(e.ListenerCount(), 2);
}

TEST(CallbackTest, EmptyCallbacksAreSkipped) {
  Callback<int> empty;
  empty(3);
  EXPECT_FALSE(empty);
  int got = 0;
  Callback<int> set = [&](int v) { got = v; };
  set(5);
  EXPECT_EQ(got, 5);
  Action clearing;
  int runs = 0;
  clearing = [&] {
    ++runs;
    clearing = nullptr;  // a callback may clear itself while it runs
  };
  clearing();
  // Finds the callback empty and does nothing, so the count stays at 1.
  clearing();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tulvi::engine
