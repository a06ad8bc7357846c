#pragma once
// IAndroidRuntime: what the Android side of the program hands to the native bridge: the Java VM, the current
// activity and class lookup. On a device the engine's Android glue supplies it; tests supply a desktop JVM
// with stand-in classes.
#include <jni.h>

namespace tulvi::game::native {

class IAndroidRuntime {
 public:
  virtual ~IAndroidRuntime() = default;

  // The process's Java VM, or null when there is none.
  virtual JavaVM* GetJavaVM() = 0;
  // A new local reference to the current activity, or null.
  virtual jobject GetCurrentActivity(JNIEnv* env) = 0;
  // A local reference to the class named in slash form ("com/vornik/plugin/Util"), or null with no Java
  // exception left pending. On Android, application classes must be found through the activity's class
  // loader when called from a native thread; the default asks env->FindClass.
  virtual jclass FindClass(JNIEnv* env, const char* slashName);
  // The declared class of the activity argument of plug-in calls.
  virtual const char* ActivityClass() const { return "android/app/Activity"; }
};

}  // namespace tulvi::game::native
