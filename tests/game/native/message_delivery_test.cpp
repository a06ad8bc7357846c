/*
 * Covers delivery of named text messages to components on game objects. Send delivers at once on
 * the calling thread, while a posting sink puts messages in the engine's inbox, to be handed out
 * on the main thread when the next frame runs. The Receiver component records what it got and on
 * which thread, which lets the tests check both the content and the path taken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/test_harness.h"
#include "game/native/message_delivery.h"
#include "game/native/message_receiver.h"

namespace tulvi::game::native {
namespace {

using engine::LogCapture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Accepts a single method name, given at construction, and records each accepted message as
// "method:text".
class Receiver : public engine::Component, public IMessageReceiver {
 public:
  explicit Receiver(std::string accepts) : _accepts(std::move(accepts)) {}
  bool OnMessage(std::string_view method, std::string_view text) override {
    // Returning false marks the message as not handled; when no receiver on the object takes it,
    // Send returns false and logs a warning.
    if (method != _accepts) return false;
    got.push_back(std::string(method) + ":" + std::string(text));
    threads.push_back(std::this_thread::get_id());
    return true;
  }
  std::vector<std::string> got;
  std::vector<std::thread::id> threads;

 private:
  std::string _accepts;
};

TEST(MessageDeliveryTest, SendReachesEveryEnabledReceiverOfTheNamedObject) {
  engine::TestHarness harness;
  engine::GameObject* target = engine::GameObject::Create("Target");
  auto* a = target->AddComponent<Receiver>("Ping");
  auto* b = target->AddComponent<Receiver>("Ping");
  auto* off = target->AddComponent<Receiver>("Ping");
  // A disabled component stays on the object but must be passed over.
  off->SetEnabled(false);
  auto* other = engine::GameObject::Create("Other")->AddComponent<Receiver>("Ping");
  EXPECT_TRUE(MessageDelivery::Send("Target", "Ping", "1"));
  EXPECT_THAT(a->got, ElementsAre("Ping:1"));
  EXPECT_THAT(b->got, ElementsAre("Ping:1"));
  EXPECT_THAT(off->got, IsEmpty());
  // Same method name on a different object: the object name alone keeps the message away from it.
  EXPECT_THAT(other->got, IsEmpty());
}

TEST(MessageDeliveryTest, MissingObjectsAndUnknownMethodsAreWarnings) {
  engine::TestHarness harness;
  engine::GameObject::Create("Target")->AddComponent<Receiver>("Ping");
  LogCapture log;
  EXPECT_FALSE(MessageDelivery::Send("Nobody", "Ping", ""));
  EXPECT_FALSE(MessageDelivery::Send("Target", "Pong", ""));
  // An empty object name is treated as a failed send too, not as a broadcast.
  EXPECT_FALSE(MessageDelivery::Send("", "Ping", ""));
  EXPECT_TRUE(log.Contains("SendMessage: object Nobody not found (message Ping)"));
  EXPECT_TRUE(log.Contains("SendMessage: Pong has no receiver on Target"));
}

TEST(MessageDeliveryTest, PostedMessagesFromAnotherThreadArriveOnTheMainThreadAtTheNextFrame) {
  engine::TestHarness harness;
  auto* receiver = engine::GameObject::Create("Target")->AddComponent<Receiver>("Ping");
  auto sink = MessageDelivery::PostingSink(harness.GetEngine().SharedInbox());
  // Joining before the checks guarantees both posts are complete, so the empty list below shows
  // that posting does not deliver, rather than that the thread was slow.
  std::thread([&] {
    sink({"Target", "Ping", "a"});
    sink({"Target", "Ping", "b"});
  }).join();
  EXPECT_THAT(receiver->got, IsEmpty());
  harness.RunFrames(1);
  // One frame drains both messages, in the order they were posted.
  EXPECT_THAT(receiver->got, ElementsAre("Ping:a", "Ping:b"));
  // The test body runs the frames, so its own thread is the main thread here.
  EXPECT_THAT(receiver->threads, ElementsAre(std::this_thread::get_id(), std::this_thread::get_id()));
}

TEST(MessageDeliveryTest, APostingSinkOutlivingItsEngineDropsMessages) {
  // Declared outside the block so that it outlives the harness, and with it the engine whose inbox
  // it posts to.
  JniMessageReceiver::Sink sink;
  {
    engine::TestHarness harness;
    sink = MessageDelivery::PostingSink(harness.GetEngine().SharedInbox());
  }
  sink({"Target", "Ping", "late"});  // nothing to crash on
  // A new engine then runs a frame, to show that the late message does not disturb a successor
  // either.
  engine::TestHarness next;
  next.RunFrames(1);
}

}  // namespace
}  // namespace tulvi::game::native
