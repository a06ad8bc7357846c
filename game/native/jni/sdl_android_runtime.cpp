/*
 * Connects the bridge to SDL's Android glue. FindClass asks the current activity for its class
 * loader and has that load the class, falling back to the default lookup when there is no
 * activity. The work happens inside a local frame, so the intermediate references vanish together.
 */
#if defined(__ANDROID__)
#include "game/native/jni/sdl_android_runtime.h"

#include <SDL_system.h>

#include "game/native/jni/jni_support.h"

namespace tulvi::game::native {

JavaVM* SdlAndroidRuntime::GetJavaVM() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  // The VM is reached through the JNIEnv that SDL gives for the current thread.
  if (env && env->GetJavaVM(&vm) == JNI_OK) return vm;
  return nullptr;
}

jobject SdlAndroidRuntime::GetCurrentActivity(JNIEnv*) {
  return static_cast<jobject>(SDL_AndroidGetActivity());
}

jclass SdlAndroidRuntime::FindClass(JNIEnv* env, const char* slashName) {
  if (!env || env->PushLocalFrame(16) != 0) return nullptr;
  jobject found = nullptr;
  if (jobject activity = GetCurrentActivity(env)) {
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getClassLoader = env->GetMethodID(activityClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getClassLoader ? env->CallObjectMethod(activity, getClassLoader) : nullptr;
    // CatchException stands first so that an exception is cleared even when loader is null.
    if (!Jni::CatchException(env, "getClassLoader") && loader) {
      jclass loaderClass = env->GetObjectClass(loader);
      jmethodID loadClass =
          env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
      // loadClass expects dots where JNI uses slashes: "com/vornik/plugin/Util" becomes
      // "com.vornik.plugin.Util".
      jstring name = Jni::NewString(env, Jni::DottedName(slashName));
      found = loadClass && name ? env->CallObjectMethod(loader, loadClass, name) : nullptr;
      if (env->ExceptionCheck()) {
        env->ExceptionClear();  // ClassNotFoundException: the class is missing
        // The result of a call that threw must not be used, so PopLocalFrame gets null.
        found = nullptr;
      }
    }
  } else {
    found = IAndroidRuntime::FindClass(env, slashName);
  }
  // The class leaves the frame as the one local reference kept.
  return static_cast<jclass>(env->PopLocalFrame(found));
}

}  // namespace tulvi::game::native
#endif
