/*
 * Wraps the raw JNI steps that the rest of the bridge relies on. Env gives a thread its JNIEnv,
 * CatchException turns a pending Java exception into a log line, and the string helpers convert
 * through UTF-16. CatchException and ToUtf8 call each other, so the exception must already be
 * cleared when its text is read.
 */
#include "game/native/jni/jni_support.h"

#include "engine/core/log.h"
#include "game/native/jni/utf16.h"

namespace tulvi::game::native {

using engine::Log;

JNIEnv* Jni::Env(JavaVM* vm) {
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (status == JNI_OK) return env;
  if (status == JNI_EDETACHED) {
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    Log::Error("JNI: cannot attach this thread to the Java VM");
    return nullptr;
  }
  Log::Error("JNI: the Java VM does not offer JNI 1.6 (status {})", status);
  return nullptr;
}

bool Jni::CatchException(JNIEnv* env, std::string_view what) {
  if (!env || !env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, which JNI does not allow while an exception is pending;
  // thrown keeps the object reachable.
  env->ExceptionClear();
  std::string text = "an unknown exception";
  if (thrown) {
    // Throwable.toString() gives "class: message"; it may throw again, which is swallowed.
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
      auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
      } else if (description) {
        text = ToUtf8(env, description);
        env->DeleteLocalRef(description);
      }
    } else {
      // The failed lookup of the class or of toString raised its own exception; the default text
      // is logged instead.
      env->ExceptionClear();
    }
    if (throwableClass) env->DeleteLocalRef(throwableClass);
    env->DeleteLocalRef(thrown);
  }
  Log::Error("JNI: {} threw {}", what, text);
  return true;
}

jstring Jni::NewString(JNIEnv* env, std::string_view utf8) {
  std::u16string utf16 = Utf8ToUtf16(utf8);
  // The cast below reads char16_t storage as jchar, which needs equal sizes.
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring result =
      env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
  if (CatchException(env, "NewString")) return nullptr;
  return result;
}

std::string Jni::ToUtf8(JNIEnv* env, jstring text) {
  if (!env || !text) return {};
  // The length counts UTF-16 units, not characters: one emoji outside the basic plane counts as 2.
  jsize length = env->GetStringLength(text);
  std::u16string utf16(static_cast<size_t>(length), u'\0');
  // Copies into our own buffer, so there are no pinned characters to release on the way out.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
  if (CatchException(env, "GetStringRegion")) return {};
  return Utf16ToUtf8(utf16);
}

std::string Jni::DottedName(std::string_view slashName) {
  std::string name(slashName);
  for (char& c : name)
    if (c == '/') c = '.';
  return name;
}

std::string Jni::SlashName(std::string_view dottedName) {
  std::string name(dottedName);
  for (char& c : name)
    if (c == '.') c = '/';
  return name;
}

JniLocalFrame::JniLocalFrame(JNIEnv* env, jint capacity) : _env(env), _open(false) {
  if (!_env) return;
  // PushLocalFrame returns 0 on success and a negative value with an exception pending on failure.
  _open = _env->PushLocalFrame(capacity) == 0;
  if (!_open) Jni::CatchException(_env, "PushLocalFrame");
}

JniLocalFrame::~JniLocalFrame() {
  // Popping without a successful push would remove a frame that belongs to someone else. The null
  // argument means no reference is carried out.
  if (_open) _env->PopLocalFrame(nullptr);
}

}  // namespace tulvi::game::native
