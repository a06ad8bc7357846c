/*
 * Finds Java classes and calls their static methods. Find resolves the name and keeps the class
 * through a global reference inside a JniObject. The typed callers funnel into Call, which fetches
 * the calling thread's JNIEnv and gives JniCall::Invoke a null target, the mark of a static call.
 * An empty class answers with neutral values without reaching the VM.
 */
#include "game/native/jni/jni_class.h"

#include "engine/core/log.h"
#include "game/native/jni/android_runtime.h"
#include "game/native/jni/jni_support.h"

namespace tulvi::game::native {

JniClass JniClass::Find(IAndroidRuntime& runtime, std::string_view dottedName) {
  JniClass result;
  JavaVM* vm = runtime.GetJavaVM();
  JNIEnv* env = Jni::Env(vm);
  if (!env) return result;
  const std::string slashName = Jni::SlashName(dottedName);
  jclass local = runtime.FindClass(env, slashName.c_str());
  Jni::CatchException(env, "FindClass");
  if (!local) {
    engine::Log::Warning("JNI: class {} not found", dottedName);
    return result;
  }
  result._vm = vm;
  // The JniObject makes its own global reference from local, so local may be deleted only after
  // this line.
  result._class = JniObject(vm, env, local, std::string(dottedName));
  env->DeleteLocalRef(local);
  return result;
}

JniResult JniClass::Call(std::string_view method, EJniType returns, std::string_view returnClass,
                         std::initializer_list<JniArg> args) const {
  if (IsNull()) return {};
  JNIEnv* env = Jni::Env(_vm);
  // A null env needs no check here, since Invoke answers it with ok false.
  return JniCall::Invoke(env, nullptr, Get(), JniMethod{Name(), method, returns, returnClass},
                         std::span<const JniArg>(args.begin(), args.size()));
}

bool JniClass::CallStaticVoid(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::Void, {}, args).ok;
}

int32_t JniClass::CallStaticInt(std::string_view method, std::initializer_list<JniArg> args) const {
  // A failed call and a Java method that returned 0 look the same to the caller.
  return Call(method, EJniType::Int, {}, args).intValue;
}

bool JniClass::CallStaticBool(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::Bool, {}, args).boolValue;
}

std::string JniClass::CallStaticString(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::String, {}, args).stringValue;
}

JniObject JniClass::CallStaticObject(std::string_view method, std::string_view returnClass,
                                     std::initializer_list<JniArg> args) const {
  JniResult result = Call(method, EJniType::Object, returnClass, args);
  // Ownership of the global reference passes to the returned object; after a failure it is null
  // and the object is empty.
  return JniObject::AdoptGlobal(_vm, result.objectValue, Jni::DottedName(returnClass));
}

}  // namespace tulvi::game::native
