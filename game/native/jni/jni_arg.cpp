/*
 * Turns C++ values into Java call arguments. A static maker tags the value with its kind, and that
 * kind later picks both the signature fragment and the jvalue member to fill. The two switches
 * must agree, because a jvalue carries no type of its own and the VM reads it as the signature
 * says.
 */
#include "game/native/jni/jni_arg.h"

#include "game/native/jni/jni_support.h"

namespace tulvi::game::native {

JniArg JniArg::String(std::string_view utf8) {
  JniArg arg(EKind::String);
  arg._text = utf8;
  return arg;
}

JniArg JniArg::Bool(bool value) {
  JniArg arg(EKind::Bool);
  arg._bool = value;
  return arg;
}

JniArg JniArg::Int(int32_t value) {
  JniArg arg(EKind::Int);
  arg._int = value;
  return arg;
}

JniArg JniArg::Object(jobject obj, std::string_view javaClass) {
  JniArg arg(EKind::Object);
  arg._object = obj;
  arg._text = javaClass;
  return arg;
}

std::string JniArg::Descriptor() const {
  switch (_kind) {
    case EKind::String:
      return "Ljava/lang/String;";
    case EKind::Bool:
      return "Z";
    case EKind::Int:
      return "I";
    case EKind::Object:
      return "L" + _text + ";";
  }
  return "V";
}

bool JniArg::ToValue(JNIEnv* env, jvalue& value) const {
  switch (_kind) {
    case EKind::String:
      value.l = Jni::NewString(env, _text);
      return value.l != nullptr;
    case EKind::Bool:
      value.z = _bool ? JNI_TRUE : JNI_FALSE;
      return true;
    case EKind::Int:
      value.i = _int;
      return true;
    case EKind::Object:
      // The borrowed reference is passed on as it is; a null object counts as success, unlike a
      // null string.
      value.l = _object;
      return true;
  }
  return false;
}

}  // namespace tulvi::game::native
