#pragma once
// JniArg: one argument of a Java call, carrying the type that goes into the method signature.
#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tulvi::game::native {

class JniArg {
 public:
  static JniArg String(std::string_view utf8);
  static JniArg Bool(bool value);
  static JniArg Int(int32_t value);
  // obj is borrowed for the call; javaClass is the parameter's declared class in slash form
  // ("android/app/Activity").
  static JniArg Object(jobject obj, std::string_view javaClass);

  // The type's signature fragment: "Ljava/lang/String;", "Z", "I", "Landroid/app/Activity;".
  std::string Descriptor() const;
  // Fills value for the call; a string becomes a local reference of env's current frame. False when the
  // string could not be made (logged).
  bool ToValue(JNIEnv* env, jvalue& value) const;

 private:
  enum class EKind { String, Bool, Int, Object };
  JniArg(EKind kind) : _kind(kind) {}

  EKind _kind;
  std::string _text;  // the string value, or the class of an object
  bool _bool = false;
  int32_t _int = 0;
  jobject _object = nullptr;
};

}  // namespace tulvi::game::native
