#pragma once
// JniClass: a Java class held through a global reference, with checked static calls (see JniObject for the
// rules: a missing method or a thrown exception is logged and yields the neutral value). Move-only.
#include <jni.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/native/jni/jni_arg.h"
#include "game/native/jni/jni_object.h"

namespace tulvi::game::native {

class IAndroidRuntime;

class JniClass {
 public:
  JniClass() = default;
  // Finds the class (dotted name, "com.vornik.plugin.Util") through the runtime; an empty class when it is
  // missing (logged as a warning).
  static JniClass Find(IAndroidRuntime& runtime, std::string_view dottedName);
  JniClass(JniClass&&) noexcept = default;
  JniClass& operator=(JniClass&&) noexcept = default;

  bool IsNull() const { return _class.IsNull(); }
  explicit operator bool() const { return !IsNull(); }
  jclass Get() const { return static_cast<jclass>(_class.Get()); }
  const std::string& Name() const { return _class.JavaClass(); }

  bool CallStaticVoid(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  int32_t CallStaticInt(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  bool CallStaticBool(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  std::string CallStaticString(std::string_view method, std::initializer_list<JniArg> args = {}) const;
  // returnClass in slash form; an empty object for null or on failure.
  JniObject CallStaticObject(std::string_view method, std::string_view returnClass,
                             std::initializer_list<JniArg> args = {}) const;

 private:
  JniResult Call(std::string_view method, EJniType returns, std::string_view returnClass,
                 std::initializer_list<JniArg> args) const;

  JavaVM* _vm = nullptr;
  JniObject _class;  // the class object itself
};

}  // namespace tulvi::game::native
