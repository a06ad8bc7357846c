/*
 * Default class lookup straight through JNI, used by runtimes that do not override it.
 */
#include "game/native/jni/android_runtime.h"

namespace tulvi::game::native {

jclass IAndroidRuntime::FindClass(JNIEnv* env, const char* slashName) {
  if (!env || !slashName) return nullptr;
  jclass cls = env->FindClass(slashName);
  if (env->ExceptionCheck()) {
    // Few JNI calls are allowed while an exception is pending.
    env->ExceptionClear();
    return nullptr;
  }
  return cls;
}

}  // namespace tulvi::game::native
