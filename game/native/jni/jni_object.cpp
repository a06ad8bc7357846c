/*
 * Owns one global reference to a Java object and calls methods through it. The typed callers share
 * Call, which fetches the JNIEnv of the current thread each time, because a JNIEnv belongs to one
 * thread while a global reference is valid on all of them. Moves hand the reference over and leave
 * the source null, so that it is deleted once.
 */
#include "game/native/jni/jni_object.h"

#include <utility>

#include "game/native/jni/jni_support.h"

namespace tulvi::game::native {

JniObject::JniObject(JavaVM* vm, JNIEnv* env, jobject obj, std::string javaClass)
    : _vm(vm), _javaClass(std::move(javaClass)) {
  if (env && obj) _object = env->NewGlobalRef(obj);
}

// Stores the reference without making another; the object now deletes it, and the caller must not.
JniObject JniObject::AdoptGlobal(JavaVM* vm, jobject globalRef, std::string javaClass) {
  JniObject object;
  object._vm = vm;
  object._object = globalRef;
  object._javaClass = std::move(javaClass);
  return object;
}

JniObject::JniObject(JniObject&& other) noexcept
    : _vm(other._vm),
      _object(std::exchange(other._object, nullptr)),
      _javaClass(std::move(other._javaClass)) {}

JniObject& JniObject::operator=(JniObject&& other) noexcept {
  // Without this test a self-move would delete the reference and then keep null.
  if (this != &other) {
    // The old reference is released while _vm still names the VM it came from.
    Reset();
    _vm = other._vm;
    _object = std::exchange(other._object, nullptr);
    _javaClass = std::move(other._javaClass);
  }
  return *this;
}

JniObject::~JniObject() {
  Reset();
}

void JniObject::Reset() {
  if (!_object) return;
  // This may run on a different thread from the one that made the reference, and Env attaches that
  // thread if needed. With no env the pointer is just forgotten.
  if (JNIEnv* env = Jni::Env(_vm)) env->DeleteGlobalRef(_object);
  _object = nullptr;
}

JniResult JniObject::Call(std::string_view method, EJniType returns, std::string_view returnClass,
                          std::initializer_list<JniArg> args) const {
  if (!_object) return {};
  JNIEnv* env = Jni::Env(_vm);
  // The non-null target makes this an instance call, and Invoke takes the class from the object
  // itself; _javaClass serves the log text.
  return JniCall::Invoke(env, _object, nullptr, JniMethod{_javaClass, method, returns, returnClass},
                         std::span<const JniArg>(args.begin(), args.size()));
}

bool JniObject::CallVoid(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::Void, {}, args).ok;
}

int32_t JniObject::CallInt(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::Int, {}, args).intValue;
}

bool JniObject::CallBool(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::Bool, {}, args).boolValue;
}

std::string JniObject::CallString(std::string_view method, std::initializer_list<JniArg> args) const {
  return Call(method, EJniType::String, {}, args).stringValue;
}

JniObject JniObject::CallObject(std::string_view method, std::string_view returnClass,
                                std::initializer_list<JniArg> args) const {
  JniResult result = Call(method, EJniType::Object, returnClass, args);
  // returnClass goes to the signature in slash form, but the new object keeps the dotted form for
  // its own log lines.
  return AdoptGlobal(_vm, result.objectValue, Jni::DottedName(returnClass));
}

}  // namespace tulvi::game::native
