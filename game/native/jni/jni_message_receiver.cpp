/*
 * Routes calls of a Java native method to one process-wide C++ sink. Register binds the native
 * function to the Java class and then installs the sink; from then on a Java call has its strings
 * converted to UTF-8 and handed over on the calling thread. The sink sits behind a mutex in a
 * shared pointer, so it can be replaced while messages are arriving.
 */
#include "game/native/jni/jni_message_receiver.h"

#include <exception>
#include <memory>
#include <mutex>

#include "engine/core/log.h"
#include "game/native/jni/android_runtime.h"
#include "game/native/jni/jni_class.h"
#include "game/native/jni/jni_support.h"

namespace tulvi::game::native {
namespace {

// A function-local static is built on first use, and C++ makes that thread-safe.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const JniMessageReceiver::Sink>& CurrentSink() {
  static std::shared_ptr<const JniMessageReceiver::Sink> sink;
  return sink;
}

// Returns a shared copy, so the caller can run the sink after the lock is released and a
// concurrent SetSink cannot destroy it midway. A replaced sink may therefore still finish a
// message it had begun.
std::shared_ptr<const JniMessageReceiver::Sink> LoadSink() {
  std::lock_guard lock(SinkMutex());
  return CurrentSink();
}

// Runs on the Java thread that sent the message; never lets a C++ exception reach the VM.
void JNICALL SendMessageNative(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  try {
    NativeMessage message{Jni::ToUtf8(env, object), Jni::ToUtf8(env, method), Jni::ToUtf8(env, text)};
    auto sink = LoadSink();
    if (!sink) {
      engine::Log::Warning("native message {}.{} dropped: nobody receives native messages", message.object,
                           message.method);
      return;
    }
    (*sink)(std::move(message));
  } catch (const std::exception& e) {
    engine::Log::Error("native message failed: {}", e.what());
  } catch (...) {
    engine::Log::Error("native message failed");
  }
}

}  // namespace

bool JniMessageReceiver::Register(IAndroidRuntime& runtime, std::string_view dottedClass, Sink sink) {
  JniClass cls = JniClass::Find(runtime, dottedClass);
  JNIEnv* env = Jni::Env(runtime.GetJavaVM());
  if (cls.IsNull() || !env) {
    engine::Log::Error("JNI: cannot receive native messages: class {} is missing", dottedClass);
    return false;
  }
  JNINativeMethod methods[] = {{const_cast<char*>(METHOD_NAME), const_cast<char*>(METHOD_SIGNATURE),
                                reinterpret_cast<void*>(&SendMessageNative)}};
  // A failed registration may leave a Java exception pending, which is cleared before returning;
  // the previous sink stays current.
  if (env->RegisterNatives(cls.Get(), methods, 1) != JNI_OK) {
    Jni::CatchException(env, "RegisterNatives");
    engine::Log::Error("JNI: cannot register {}.{}", dottedClass, METHOD_NAME);
    return false;
  }
  SetSink(std::move(sink));
  return true;
}

void JniMessageReceiver::SetSink(Sink sink) {
  // An empty function is stored as a null pointer, which is what HasSink and the drop check test
  // for.
  auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(next);
}

bool JniMessageReceiver::HasSink() {
  return LoadSink() != nullptr;
}

}  // namespace tulvi::game::native
