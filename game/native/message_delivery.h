#pragma once
// MessageDelivery: named messages to named objects. Send delivers at once on the main thread; a sink from
// PostingSink() may be called from any thread and delivers at the start of the next frame, through the
// engine's main-thread inbox, so no scene object is ever touched off the main thread.
#include <memory>
#include <string_view>

#include "game/native/jni/jni_message_receiver.h"
#include "game/native/jni/native_message.h"

namespace tulvi::engine {
class MainThreadInbox;
}

namespace tulvi::game::native {

class MessageDelivery {
 public:
  // Hands the message to every enabled IMessageReceiver component of the active object named object.
  // Returns false, with a warning, when there is no such object or none of its components takes the method.
  static bool Send(std::string_view object, std::string_view method, std::string_view text);
  static bool Send(const NativeMessage& message) {
    return Send(message.object, message.method, message.text);
  }

  // A sink that posts each message into inbox for Send on the main thread. Once the inbox is closed (its
  // engine is gone) messages go nowhere.
  static JniMessageReceiver::Sink PostingSink(std::shared_ptr<engine::MainThreadInbox> inbox);
};

}  // namespace tulvi::game::native
