#pragma once
// SdlAndroidRuntime: the Java side as SDL's Android project provides it (the device build only). Classes
// are looked up through the activity's class loader, since application classes are not visible to
// FindClass from threads that SDL started.
#if defined(__ANDROID__)
#include "game/native/jni/android_runtime.h"

namespace tulvi::game::native {

class SdlAndroidRuntime final : public IAndroidRuntime {
 public:
  JavaVM* GetJavaVM() override;
  jobject GetCurrentActivity(JNIEnv* env) override;
  jclass FindClass(JNIEnv* env, const char* slashName) override;
};

}  // namespace tulvi::game::native
#endif
