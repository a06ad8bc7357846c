/*
 * Runs the JNI wrapper against a real Java VM, with tulvi.standin.Probe as the Java side. The
 * fixture looks that class up through a TestAndroidRuntime before a test; the tests then call its
 * static methods, or make an object with create and call methods on that. Arguments go in as
 * JniArg values and results come back as C++ values, while a failed call shows up as a neutral
 * result and a log entry that LogCapture can see. The VM is shared by the whole process, so the
 * fixture also checks after a test that no Java exception is still pending.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "game/native/jni/jni_class.h"
#include "game/native/jni/jni_object.h"
#include "game/native/jni/jni_support.h"
#include "tests/jni/test_jvm.h"

namespace tulvi::game::native {
namespace {

using engine::LogCapture;
using test::TestAndroidRuntime;
using test::TestJvm;

class JniWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override { probe = JniClass::Find(runtime, "tulvi.standin.Probe"); }
  // A pending exception belongs to the thread, not to the test, and JNI allows few calls while one
  // is set, so a leak here would spoil the tests that follow.
  void TearDown() override { EXPECT_FALSE(TestJvm::Env()->ExceptionCheck()) << "a Java exception leaked"; }

  // Declared before probe, so it is destroyed after the class that was looked up through it.
  TestAndroidRuntime runtime;
  JniClass probe;
};

TEST_F(JniWrapperTest, TextCrossesIntactInBothDirections) {
  ASSERT_FALSE(probe.IsNull());
  // The string with a zero byte needs its explicit length 3; built from the literal alone it would
  // end at the zero and hold just "a".
  const std::string cases[] = {"",
                               "hello",
                               "안녕하세요",
                               "dino \xF0\x9F\xA6\x96 roar",
                               std::string("a\0b", 3),
                               "ünïcödé and \xE2\x82\xAC"};
  for (const std::string& text : cases) {
    EXPECT_EQ(probe.CallStaticString("echo", {JniArg::String(text)}), text);
  }
}

TEST_F(JniWrapperTest, JavaSeesRealCodePointsNotModifiedUtf8) {
  // U+1F996 is one code point, two UTF-16 units, in Java's eyes.
  const std::string dino = "\xF0\x9F\xA6\x96";
  // 0x1F996 - 0x10000 = 0xF996, which splits into the surrogates 0xD83E and 0xDD96, hence 2 units.
  // Plain UTF-8 holds the character in four bytes, whereas JNI's modified UTF-8 writes the two
  // surrogates as three bytes each.
  EXPECT_EQ(probe.CallStaticInt("codeUnits", {JniArg::String(dino)}), 2);
  EXPECT_EQ(probe.CallStaticInt("codePointAt", {JniArg::String(dino), JniArg::Int(0)}), 0x1F996);
  EXPECT_EQ(probe.CallStaticInt("codeUnits", {JniArg::String(std::string("a\0b", 3))}), 3);
  EXPECT_EQ(probe.CallStaticInt("codePointAt", {JniArg::String("한"), JniArg::Int(0)}), 0xD55C);
}

TEST_F(JniWrapperTest, BooleansIntsAndObjectsPassBothWays) {
  EXPECT_FALSE(probe.CallStaticBool("not", {JniArg::Bool(true)}));
  EXPECT_TRUE(probe.CallStaticBool("not", {JniArg::Bool(false)}));

  // The class name takes slashes here, while JniClass::Find and JavaClass use dots.
  JniObject object = probe.CallStaticObject("create", "tulvi/standin/Probe", {JniArg::String("moxi")});
  ASSERT_FALSE(object.IsNull());
  EXPECT_EQ(object.JavaClass(), "tulvi.standin.Probe");
  EXPECT_EQ(object.CallString("greet", {JniArg::String("zeda"), JniArg::Bool(false)}), "moxi greets zeda");
  EXPECT_EQ(object.CallString("greet", {JniArg::String("zeda"), JniArg::Bool(true)}), "MOXI GREETS ZEDA");
  EXPECT_EQ(object.CallInt("nameLength"), 4);
}

TEST_F(JniWrapperTest, ThrownExceptionsAreLoggedClearedAndGiveTheNeutralValue) {
  LogCapture log;
  // The expected log text carries the JNI signature of the call: an int argument and an int result
  // give (I)I.
  EXPECT_EQ(probe.CallStaticInt("fail", {JniArg::Int(3)}), 0);
  EXPECT_TRUE(
      log.ContainsFragment("tulvi.standin.Probe.fail(I)I threw java.lang.UnsupportedOperationException: "
                           "probe failure 3"));
  // The exception has to be gone by the time the wrapper returns, or the create call below would
  // run with it still pending.
  EXPECT_FALSE(TestJvm::Env()->ExceptionCheck());

  JniObject object = probe.CallStaticObject("create", "tulvi/standin/Probe", {JniArg::String("vilo")});
  EXPECT_FALSE(object.CallVoid("explode"));
  EXPECT_TRUE(log.ContainsFragment("java.lang.IllegalArgumentException: exploded vilo"));
  // The wrapper keeps working after a failure.
  EXPECT_EQ(object.CallInt("nameLength"), 4);
}

TEST_F(JniWrapperTest, MissingMethodsAndWrongSignaturesAreLoggedNotFatal) {
  LogCapture log;
  EXPECT_FALSE(probe.CallStaticVoid("noSuchMethod"));
  EXPECT_TRUE(log.ContainsFragment("tulvi.standin.Probe.noSuchMethod()V threw java.lang.NoSuchMethodError"));
  // echo takes a String, not a boolean.
  EXPECT_EQ(probe.CallStaticString("echo", {JniArg::Bool(true)}), "");
  // The signature follows from the C++ side of the call: a Bool argument gives Z and
  // CallStaticString gives the String result, so the lookup asks for an overload that does not
  // exist.
  EXPECT_TRUE(log.ContainsFragment("Probe.echo(Z)Ljava/lang/String; threw java.lang.NoSuchMethodError"));
}

TEST_F(JniWrapperTest, NullResultsAndEmptyObjectsGiveNeutralValues) {
  EXPECT_EQ(probe.CallStaticString("nothing"), "");
  JniObject none = probe.CallStaticObject("none", "tulvi/standin/Probe");
  EXPECT_TRUE(none.IsNull());
  // Capturing starts after the two null results above, so the check for no entries covers just the
  // calls on the empty object.
  LogCapture log;
  EXPECT_FALSE(none.CallVoid("explode"));
  EXPECT_EQ(none.CallInt("nameLength"), 0);
  EXPECT_FALSE(none.CallBool("anything"));
  EXPECT_EQ(none.CallString("greet", {JniArg::String("x"), JniArg::Bool(false)}), "");
  EXPECT_TRUE(log.Entries().empty()) << "an empty object is a normal state, not an error";
}

TEST_F(JniWrapperTest, AMissingClassIsAnEmptyClassWithAWarning) {
  LogCapture log;
  JniClass missing = JniClass::Find(runtime, "com.example.Missing");
  EXPECT_TRUE(missing.IsNull());
  EXPECT_TRUE(log.Contains("JNI: class com.example.Missing not found"));
  EXPECT_EQ(missing.CallStaticInt("anything"), 0);
  EXPECT_TRUE(missing.CallStaticObject("getInstance", "com/example/Missing").IsNull());
}

TEST_F(JniWrapperTest, ObjectsMoveAndReleaseTheirReference) {
  JniObject first = probe.CallStaticObject("create", "tulvi/standin/Probe", {JniArg::String("tobtob")});
  JniObject second = std::move(first);
  EXPECT_TRUE(first.IsNull());  // NOLINT(bugprone-use-after-move): moved-from is empty by contract
  EXPECT_EQ(second.CallInt("nameLength"), 6);
  second.Reset();
  EXPECT_TRUE(second.IsNull());
}

TEST_F(JniWrapperTest, AThreadNotYetKnownToTheVmIsAttachedForItsCalls) {
  std::string answer;
  std::thread worker([&] {
    answer = probe.CallStaticString("echo", {JniArg::String("from a worker")});
    // A native thread attached to the VM must detach before it ends. The answer is already a C++
    // string by then, so no Java reference outlives the attachment.
    TestJvm::Vm()->DetachCurrentThread();
  });
  worker.join();
  EXPECT_EQ(answer, "from a worker");
}

TEST_F(JniWrapperTest, CallsFreeTheirLocalReferences) {
  // The VM runs with -Xcheck:jni, which prints a warning as soon as a thread holds more local references
  // than its frame's capacity (32 on this thread); a call that leaked its strings would trip it at once.
  JniObject object = probe.CallStaticObject("create", "tulvi/standin/Probe", {JniArg::String("p")});
  ::testing::internal::CaptureStdout();
  // With two calls a round, each passing and returning at least one string, leaked references
  // would reach 500 * 2 * 2 = 2000, far beyond the capacity of 32.
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(object.CallString("greet", {JniArg::String("x"), JniArg::Bool(false)}), "p greets x");
    ASSERT_EQ(probe.CallStaticString("echo", {JniArg::String("y")}), "y");
  }
  JniObject other = probe.CallStaticObject("create", "tulvi/standin/Probe", {JniArg::String("q")});
  // Text still sitting in the C library's buffer would be missing from the captured output, so it
  // is flushed before the capture is read.
  std::fflush(stdout);
  EXPECT_EQ(::testing::internal::GetCapturedStdout().find("JNI local refs"), std::string::npos);
}

}  // namespace
}  // namespace tulvi::game::native
