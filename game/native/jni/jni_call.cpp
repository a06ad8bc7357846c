/*
 * Performs a Java method call from start to end: build the signature, open a local frame, look the
 * method up, convert the arguments, call, then copy the answer out. An early return on the way
 * leaves ok false. The answer must be copied before the frame closes, because a returned Java
 * object is a local reference of that frame.
 */
#include "game/native/jni/jni_call.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/native/jni/jni_support.h"

namespace tulvi::game::native {

// returnClass is read only for Object: no arguments and "java/io/File" give "()Ljava/io/File;".
std::string JniCall::Signature(std::span<const JniArg> args, EJniType returns, std::string_view returnClass) {
  std::string signature = "(";
  for (const JniArg& arg : args) signature += arg.Descriptor();
  signature += ")";
  switch (returns) {
    case EJniType::Void:
      signature += "V";
      break;
    case EJniType::Bool:
      signature += "Z";
      break;
    case EJniType::Int:
      signature += "I";
      break;
    case EJniType::String:
      signature += "Ljava/lang/String;";
      break;
    case EJniType::Object:
      signature += fmt::format("L{};", returnClass);
      break;
  }
  return signature;
}

JniResult JniCall::Invoke(JNIEnv* env, jobject target, jclass cls, const JniMethod& method,
                          std::span<const JniArg> args) {
  JniResult result;
  if (!env || (!target && !cls)) return result;
  const std::string signature = Signature(args, method.returns, method.returnClass);
  const std::string what = fmt::format("{}.{}{}", method.owner, method.name, signature);

  // One slot per argument, in case they are all strings, plus spare room: two arguments ask for
  // 10.
  JniLocalFrame frame(env, static_cast<jint>(args.size()) + 8);
  if (!frame.IsOpen()) return result;

  const bool isStatic = target == nullptr;
  jclass owner = isStatic ? cls : env->GetObjectClass(target);
  const std::string name(method.name);
  jmethodID id = isStatic ? env->GetStaticMethodID(owner, name.c_str(), signature.c_str())
                          : env->GetMethodID(owner, name.c_str(), signature.c_str());
  // A failed lookup leaves a Java exception pending. CatchException stands first so that it is
  // logged and cleared even though id is null.
  if (Jni::CatchException(env, what) || !id) return result;

  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i].ToValue(env, values[i])) return result;
  }
  const jvalue* v = values.data();

  jobject object = nullptr;
  switch (method.returns) {
    case EJniType::Void:
      isStatic ? env->CallStaticVoidMethodA(owner, id, v) : env->CallVoidMethodA(target, id, v);
      break;
    case EJniType::Bool:
      result.boolValue = (isStatic ? env->CallStaticBooleanMethodA(owner, id, v)
                                   : env->CallBooleanMethodA(target, id, v)) == JNI_TRUE;
      break;
    case EJniType::Int:
      result.intValue =
          isStatic ? env->CallStaticIntMethodA(owner, id, v) : env->CallIntMethodA(target, id, v);
      break;
    case EJniType::String:
    case EJniType::Object:
      object = isStatic ? env->CallStaticObjectMethodA(owner, id, v) : env->CallObjectMethodA(target, id, v);
      break;
  }
  // After a throw the returned value means nothing, so whatever was stored above is dropped for a
  // fresh result.
  if (Jni::CatchException(env, what)) return JniResult{};

  if (method.returns == EJniType::String) result.stringValue = Jni::ToUtf8(env, static_cast<jstring>(object));
  // The global reference outlives the frame. A null answer is still a successful call: ok is true
  // and objectValue stays null.
  if (method.returns == EJniType::Object && object) result.objectValue = env->NewGlobalRef(object);
  result.ok = true;
  return result;
}

}  // namespace tulvi::game::native
