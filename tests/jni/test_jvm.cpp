#include "tests/jni/test_jvm.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/native/jni/jni_support.h"

// The JVM handles SIGSEGV itself (null checks, safepoints); the sanitizers must leave that signal to it, and
// the VM's own allocations live until exit.
extern "C" const char* __asan_default_options() {
  // The sanitizer runtime finds this function by its exact name during start-up, hence the C
  // linkage; the same holds for the leak suppressions below.
  return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
  // The VM's own allocations, including the inflater of the jar it reads, live until the process ends.
  return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace tulvi::game::native::test {
namespace {

JavaVM* CreateVm() {
  // The option array keeps a bare pointer into this string, so the string must stay alive and
  // unchanged until JNI_CreateJavaVM has returned.
  std::string classPath = std::string("-Djava.class.path=") + TULVI_JNI_CLASSPATH;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = sizeof(options) / sizeof(options[0]);
  args.options = options;
  // An option the VM does not know makes creation fail instead of being dropped silently, so a run
  // cannot go on without, say, -Xcheck:jni.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    // Aborting ends the whole test program: the VM is a process-wide singleton, and no test using
    // it could run without one.
    ADD_FAILURE() << "cannot create the Java VM";
    std::abort();
  }
  return vm;
}

jclass CallsClass(JNIEnv* env) {
  jclass cls = env->FindClass("tulvi/standin/Calls");
  if (!cls) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "stand-in class tulvi.standin.Calls missing from " << TULVI_JNI_CLASSPATH;
  }
  return cls;
}

// Turns a pending Java exception into a test failure. It prints the stack trace, then clears the
// exception so that later JNI calls on this thread are allowed again; ADD_FAILURE does not return,
// so the caller carries on.
void Check(JNIEnv* env, const char* what) {
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << what << " threw";
  }
}

// `method` picks the static Java method of Calls to run, whereas `name` is the method named inside
// the message. The signature is three Strings returning void, so a Java method used here must have
// exactly that shape.
void CallSend(const char* method, std::string_view object, std::string_view name, std::string_view text) {
  JNIEnv* env = TestJvm::Env();
  JniLocalFrame frame(env);
  jclass cls = CallsClass(env);
  jmethodID id =
      env->GetStaticMethodID(cls, method, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  Check(env, method);
  env->CallStaticVoidMethod(cls, id, Jni::NewString(env, object), Jni::NewString(env, name),
                            Jni::NewString(env, text));
  Check(env, method);
}

}  // namespace

JavaVM* TestJvm::Vm() {
  // Initialisation of a local static runs once even when several threads arrive together, which
  // keeps a second VM from being requested.
  static JavaVM* vm = CreateVm();
  return vm;
}

JNIEnv* TestJvm::Env() {
  return Jni::Env(Vm());
}

// Returns a local reference that the caller owns. A JniLocalFrame would free the activity along
// with the helpers on return, so the name and the class are deleted by hand instead. The class is
// looked up directly through env, so hiddenClasses has no effect here.
jobject TestAndroidRuntime::GetCurrentActivity(JNIEnv* env) {
  if (!hasActivity) return nullptr;
  jclass cls = env->FindClass("android/app/Activity");
  Check(env, "FindClass(android/app/Activity)");
  jmethodID ctor = env->GetMethodID(cls, "<init>", "(Ljava/lang/String;)V");
  jstring name = Jni::NewString(env, "TestActivity");
  jobject activity = env->NewObject(cls, ctor, name);
  Check(env, "new Activity");
  env->DeleteLocalRef(name);
  env->DeleteLocalRef(cls);
  return activity;
}

jclass TestAndroidRuntime::FindClass(JNIEnv* env, const char* slashName) {
  // The set holds dotted names while the argument has slashes: hiding "com.example.Foo" catches a
  // request for "com/example/Foo". A hidden class yields null with no Java exception pending.
  if (hiddenClasses.count(Jni::DottedName(slashName))) return nullptr;
  return IAndroidRuntime::FindClass(env, slashName);
}

void StandIn::Reset() {
  JNIEnv* env = TestJvm::Env();
  JniLocalFrame frame(env);
  jclass cls = CallsClass(env);
  env->CallStaticVoidMethod(cls, env->GetStaticMethodID(cls, "reset", "()V"));
  Check(env, "Calls.reset");
}

std::vector<std::string> StandIn::Take() {
  JNIEnv* env = TestJvm::Env();
  JniLocalFrame frame(env);
  jclass cls = CallsClass(env);
  auto text = static_cast<jstring>(
      env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, "take", "()Ljava/lang/String;")));
  Check(env, "Calls.take");
  std::string all = Jni::ToUtf8(env, text);
  std::vector<std::string> lines;
  size_t start = 0;
  // Splits at newlines: "a\nb" has size 3, gives "a" with start moving to 2, then "b" with start
  // moving to 4, which ends the loop. Without the check for empty text, an empty record would come
  // back as one empty line instead of no lines.
  while (!all.empty() && start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void StandIn::SetBool(const char* field, bool value) {
  JNIEnv* env = TestJvm::Env();
  JniLocalFrame frame(env);
  jclass cls = CallsClass(env);
  env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
  Check(env, field);
}

void StandIn::SetInt(const char* field, int value) {
  JNIEnv* env = TestJvm::Env();
  JniLocalFrame frame(env);
  jclass cls = CallsClass(env);
  env->SetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"), value);
  Check(env, field);
}

void StandIn::SetString(const char* field, std::string_view value) {
  JNIEnv* env = TestJvm::Env();
  JniLocalFrame frame(env);
  jclass cls = CallsClass(env);
  // The local reference to the new string goes away with the frame, but the static field keeps the
  // string itself alive.
  env->SetStaticObjectField(cls, env->GetStaticFieldID(cls, field, "Ljava/lang/String;"),
                            Jni::NewString(env, value));
  Check(env, field);
}

void StandIn::SendFromJavaThread(std::string_view object, std::string_view method, std::string_view text) {
  CallSend("sendFromThread", object, method, text);
}

void StandIn::SendOnThisThread(std::string_view object, std::string_view method, std::string_view text) {
  CallSend("send", object, method, text);
}

}  // namespace tulvi::game::native::test
