#pragma once
// JniCall: the one place where a Java method is looked up, called and checked. JniObject and JniClass use
// it for instance and static calls.
#include <jni.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/native/jni/jni_arg.h"

namespace tulvi::game::native {

enum class EJniType { Void, Bool, Int, String, Object };

// What a call gives back; every value is neutral (false, 0, empty, null) unless ok.
struct JniResult {
  bool ok = false;
  bool boolValue = false;
  int32_t intValue = 0;
  std::string stringValue;
  jobject objectValue = nullptr;  // a new global reference: the caller deletes it
};

struct JniMethod {
  std::string_view owner;  // the class in dotted form, for log lines
  std::string_view name;
  EJniType returns = EJniType::Void;
  std::string_view returnClass;  // slash form, for EJniType::Object
};

class JniCall {
 public:
  // Calls method on target (an instance call) or, when target is null, the static method of cls. A missing
  // method or a thrown Java exception is logged and gives a result with ok false; nothing propagates.
  // Local references made for the call are freed before it returns.
  static JniResult Invoke(JNIEnv* env, jobject target, jclass cls, const JniMethod& method,
                          std::span<const JniArg> args);
  // "(Ljava/lang/String;Z)V" for the arguments and the return type.
  static std::string Signature(std::span<const JniArg> args, EJniType returns, std::string_view returnClass);
};

}  // namespace tulvi::game::native
