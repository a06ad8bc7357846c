#pragma once
// JniObject: a Java object held through a global reference, with checked calls of its methods. Every call
// logs a missing method or a thrown exception and yields the neutral value (false, 0, empty text).
// Move-only; the reference is released when it goes away. Calls are made on the calling thread, which is
// attached to the VM when needed.
#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/native/jni/jni_arg.h"
#include "game/native/jni/jni_call.h"

namespace tulvi::game::native {

class JniObject {
 public:
  JniObject() = default;
  // Takes a new global reference to obj (a local reference stays the caller's to free). A null obj gives an
  // empty object. javaClass (dotted) names it in log lines.
  JniObject(JavaVM* vm, JNIEnv* env, jobject obj, std::string javaClass);
  // Adopts a global reference (as JniResult::objectValue gives).
  static JniObject AdoptGlobal(JavaVM* vm, jobject globalRef, std::string javaClass);
  JniObject(JniObject&& other) noexcept;
  JniObject& operator=(JniObject&& other) noexcept;
  JniObject(const JniObject&) = delete;
  JniObject& operator=(const JniObject&) = delete;
  ~JniObject();

  bool IsNull() const { return _object == nullptr; }
  explicit operator bool() const { return _object != nullptr; }
  jobject Get() const { return _object; }
  const std::string& JavaClass() const { return _javaClass; }
  // Releases the reference now.
  void Reset();

  // True when the method ran without an exception.
  bool CallVoid(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  int32_t CallInt(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  bool CallBool(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  std::string CallString(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  // An object-returning method; returnClass in slash form.
  JniObject CallObject(std::string_view method, std::string_view returnClass,
                       std::initializer_list<JniArg> args = {}) const;

 private:
  JniResult Call(std::string_view method, EJniType returns, std::string_view returnClass,
                 std::initializer_list<JniArg> args) const;

  JavaVM* _vm = nullptr;
  jobject _object = nullptr;
  std::string _javaClass;
};

}  // namespace tulvi::game::native
