#pragma once
// Small helpers over raw JNI: the calling thread's JNIEnv, Java exceptions turned into log lines, Java
// strings from and to UTF-8, and a scope that frees the local references made inside it.
#include <jni.h>

#include <string>
#include <string_view>

namespace tulvi::game::native {

class Jni {
 public:
  // The JNIEnv of the calling thread, attaching the thread to vm when needed (it stays attached). Null when
  // vm is null or the thread cannot be attached (logged).
  static JNIEnv* Env(JavaVM* vm);

  // When a Java exception is pending: logs "<what> threw <exception text>" as an error, clears it and
  // returns true. Returns false otherwise.
  static bool CatchException(JNIEnv* env, std::string_view what);

  // A new local reference to a Java string holding utf8 (converted through UTF-16, so any character and
  // embedded NULs survive). Null only when the JVM is out of memory (the exception is caught and logged).
  static jstring NewString(JNIEnv* env, std::string_view utf8);
  // The UTF-8 text of a Java string; empty for null.
  static std::string ToUtf8(JNIEnv* env, jstring text);

  // "com/vornik/plugin/Util" -> "com.vornik.plugin.Util", and back.
  static std::string DottedName(std::string_view slashName);
  static std::string SlashName(std::string_view dottedName);
};

// Frees every local reference created while it lives (PushLocalFrame / PopLocalFrame). Calls from native
// threads never return to Java, so their local references would otherwise pile up for the life of the thread.
class JniLocalFrame {
 public:
  JniLocalFrame(JNIEnv* env, jint capacity = 16);
  ~JniLocalFrame();
  JniLocalFrame(const JniLocalFrame&) = delete;
  JniLocalFrame& operator=(const JniLocalFrame&) = delete;
  bool IsOpen() const { return _open; }

 private:
  JNIEnv* _env;
  bool _open;
};

}  // namespace tulvi::game::native
