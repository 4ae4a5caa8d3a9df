/*
 * Checks the calls from C++ into Java against a recording Java side: which class, method,
 * signature and arguments reach it, and what the C++ caller gets back. A test records a method
 * together with its answer, runs the C++ call and then reads the recorded calls. The Java side
 * sits behind one shared registry, so it is reset around each test and again for each row of the
 * helpers table. A call whose method was not recorded, or was recorded under another signature, is
 * expected to leave no trace and to yield false or 0.
 */
#include "game/player/NativeUtils.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "game/player/JniHelpers.h"
#include "services/host/JavaClasses.h"
#include "services/host/RecordingJavaSide.h"

namespace {

using host::JavaArgs;
using host::JavaValue;

// A fresh Java side for each test, made before anything takes a reference to it.
struct FreshJavaRegistry {
    FreshJavaRegistry() { host::JavaRegistry::resetInstance(); }
    // The second reset keeps methods recorded in this test from answering calls made after it.
    ~FreshJavaRegistry() { host::JavaRegistry::resetInstance(); }
};

class NativeUtilsTest : public ::testing::Test {
protected:
    // Must stay declared above java_: members are built in order of declaration, so the registry
    // is reset first and java_ is made on the new one. On the way out java_ goes first and the
    // registry after it.
    FreshJavaRegistry fresh_;
    host::RecordingJavaSide java_;
};

TEST_F(NativeUtilsTest, EachFunctionCallsItsJavaMethodWithItsExactSignature) {
    struct Case {
        const char* method;
        const char* signature;
        std::function<void()> call;
        JavaArgs args;
    };
    // submitScore has two rows. 4'000'000'000 lies above 2'147'483'647, the largest 32-bit int, so
    // a score narrowed on its way to Java's long would arrive as another number; -5 shows that the
    // sign survives.
    const std::vector<Case> cases = {
        {"gameServicesSignIn", "()V", [] { NativeUtils::signIn(); }, {}},
        {"gameServicesSignOut", "()V", [] { NativeUtils::signOut(); }, {}},
        {"submitScore",
         "(Ljava/lang/String;J)V",
         [] { NativeUtils::submitScore("total", -5); },
         {std::string("total"), int64_t{-5}}},
        {"submitScore",
         "(Ljava/lang/String;J)V",
         [] { NativeUtils::submitScore("total", 4'000'000'000L); },
         {std::string("total"), int64_t{4'000'000'000}}},
        {"unlockAchievement",
         "(Ljava/lang/String;)V",
         [] { NativeUtils::unlockAchievement("ach-1"); },
         {std::string("ach-1")}},
        {"incrementAchievement",
         "(Ljava/lang/String;I)V",
         [] { NativeUtils::incrementAchievement("ach-2", 3); },
         {std::string("ach-2"), int32_t{3}}},
        {"showAchievements", "()V", [] { NativeUtils::showAchievements(); }, {}},
        {"showLeaderboards", "()V", [] { NativeUtils::showLeaderboards(); }, {}},
        {"showLeaderboard",
         "(Ljava/lang/String;)V",
         [] { NativeUtils::showLeaderboard("lb"); },
         {std::string("lb")}},
        {"showAd", "()V", [] { NativeUtils::showAd(); }, {}},
        {"hideAd", "()V", [] { NativeUtils::hideAd(); }, {}},
    };
    // All methods are recorded before the first call, so a call that went to the wrong one is
    // caught by its name instead of vanishing as a missing method.
    for (const Case& c : cases) {
        java_.record(host::kGameServicesClass, c.method, c.signature);
    }
    for (const Case& c : cases) {
        // Drops the calls of the row before but has to leave the recorded methods in place, since
        // they are not recorded again.
        java_.clear();
        c.call();
        const auto calls = java_.calls();
        // Stops the test on a mismatch, because calls[0] below would be out of range if nothing
        // had arrived.
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].className, host::kGameServicesClass);
        EXPECT_EQ(calls[0].methodName, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].args, c.args) << c.method;
    }
}

TEST_F(NativeUtilsTest, SignedInIsWhatJavaAnswers) {
    // Nothing is recorded yet, so this false is the fallback; the true further down can come only
    // from the recorded answer.
    EXPECT_FALSE(NativeUtils::isSignedIn());
    java_.record(host::kGameServicesClass, "isSignedIn", "()Z", JavaValue{true});
    EXPECT_TRUE(NativeUtils::isSignedIn());
}

TEST_F(NativeUtilsTest, WithoutTheJavaClassNothingHappensAndNothingIsLogged) {
    ve::ScopedLogCapture log;
    NativeUtils::unlockAchievement("ach-1");
    NativeUtils::submitScore("total", 10);
    NativeUtils::initAd();
    EXPECT_FALSE(NativeUtils::isSignedIn());
    EXPECT_TRUE(log.lines().empty());
    // A failed JNI lookup leaves an exception pending, and most JNI calls are not allowed while
    // one is. The misses above must therefore not leave one behind.
    EXPECT_FALSE(host::JavaRegistry::getInstance().exceptionCheck());

    // A method registered under another signature is missing too.
    java_.record(host::kGameServicesClass, "submitScore", "(Ljava/lang/String;I)V");
    // The call asks for a J where the recorded method takes an I, so it is dropped rather than
    // delivered with a narrowed score.
    NativeUtils::submitScore("total", 10);
    EXPECT_TRUE(java_.calls().empty());
    // And the misses leave nothing that breaks a call that can succeed.
    java_.record(host::kGameServicesClass, "unlockAchievement", "(Ljava/lang/String;)V");
    NativeUtils::unlockAchievement("ach-1");
    EXPECT_EQ(java_.calls().size(), 1u);
}

TEST_F(NativeUtilsTest, HelpersUseTheirFixedSignatures) {
    const char* kClass = "com/velmora/game/Helpers";
    struct Case {
        const char* signature;
        JavaValue result;
        // Wraps each helper's result in a JavaValue so that int, float, bool and void helpers fit
        // one table; the void rows return an empty one.
        std::function<JavaValue()> call;
        JavaArgs args;
    };
    const std::vector<Case> cases = {
        {"(Ljava/lang/String;)I",
         int32_t{7},
         [&] { return JavaValue{JniHelpers::jniCommonIntCall("m", kClass, "a")}; },
         {std::string("a")}},
        {"(Ljava/lang/String;Z)I",
         int32_t{8},
         [&] { return JavaValue{JniHelpers::jniCommonIntCall("m", kClass, "a", true)}; },
         {std::string("a"), true}},
        {"(Ljava/lang/String;)V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass, "a");
             return JavaValue{};
         },
         {std::string("a")}},
        {"(Ljava/lang/String;Z)V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass, "a", false);
             return JavaValue{};
         },
         {std::string("a"), false}},
        {"(Ljava/lang/String;J)V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass, "a", 9L);
             return JavaValue{};
         },
         {std::string("a"), int64_t{9}}},
        {"(Ljava/lang/String;I)V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass, "a", 9);
             return JavaValue{};
         },
         {std::string("a"), int32_t{9}}},
        {"()V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass);
             return JavaValue{};
         },
         {}},
        {"(I)V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass, 5u);
             return JavaValue{};
         },
         {int32_t{5}}},
        {"(F)V",
         {},
         [&] {
             JniHelpers::jniCommonVoidCall("m", kClass, 0.5f);
             return JavaValue{};
         },
         {0.5f}},
        {"()F", 1.5f, [&] { return JavaValue{JniHelpers::jniCommonFloatCall("m", kClass)}; }, {}},
        {"()Z", true, [&] { return JavaValue{JniHelpers::jniCommonBoolCall("m", kClass)}; }, {}},
        {"(I)Z",
         true,
         [&] { return JavaValue{JniHelpers::jniCommonBoolCall("m", kClass, 3u)}; },
         {int32_t{3}}},
    };
    for (const Case& c : cases) {
        // Each row needs an empty registry, or its first call might not be a miss.
        host::JavaRegistry::resetInstance();
        host::RecordingJavaSide java;
        // Runs the helper before its method exists. The same helper must succeed once the method
        // is recorded, so a miss may not be remembered.
        const JavaValue missing = c.call();
        EXPECT_TRUE(java.calls().empty());
        java.record(kClass, "m", c.signature, c.result);
        const JavaValue result = c.call();
        const auto calls = java.calls();
        ASSERT_EQ(calls.size(), 1u) << c.signature;
        EXPECT_EQ(calls[0].args, c.args) << c.signature;
        // Void rows are left out: both of their calls return an empty value, so the inequality
        // below would fail. The other rows expect true or a number other than 0, which tells a
        // real answer from the fallback.
        if (!std::holds_alternative<std::monostate>(c.result)) {
            EXPECT_EQ(result, c.result) << c.signature;
            EXPECT_NE(missing, c.result) << "a missing method yields false or 0";
        }
    }
}

}  // namespace
