#pragma once
// JniMessageReceiver: the entry through which Java code sends named messages to the program. It registers
//   static native void sendMessage(String object, String method, String text)
// on a Java class; every call, on whatever Java thread makes it, hands a NativeMessage to the current sink.
// The sink must be safe to call from any thread (posting into the engine's main-thread inbox is).
#include <functional>
#include <string_view>

#include "game/native/jni/native_message.h"

namespace tulvi::game::native {

class IAndroidRuntime;

class JniMessageReceiver {
 public:
  using Sink = std::function<void(NativeMessage message)>;

  static constexpr const char* METHOD_NAME = "sendMessage";
  static constexpr const char* METHOD_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

  // Registers the native method on the class (dotted name) and makes sink current. False (logged) when the
  // class or its native declaration is missing.
  static bool Register(IAndroidRuntime& runtime, std::string_view dottedClass, Sink sink);
  // Replaces the sink; with null, incoming messages are dropped (each with a warning).
  static void SetSink(Sink sink);
  static bool HasSink();
};

}  // namespace tulvi::game::native
