/*
 * Checks the table through which the game and its Java side call each other. A signature is parsed
 * into argument kinds and a result kind, a lookup needs class, name and signature to match, and a
 * call goes through only if its arguments fit those kinds. A failed raw lookup leaves an error
 * pending that blocks later calls until it is cleared, while getStaticMethodInfo clears up after
 * itself. RecordingJavaSide stands in for Java and shows which calls got through.
 */
#include "services/host/JavaRegistry.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "services/host/RecordingJavaSide.h"

namespace {

using host::JavaArgs;
using host::JavaRegistry;
using host::JavaValue;
using host::StaticMethodInfo;

TEST(JavaSignatureTest, ParsesTheKindsTheGameUses) {
    struct Case {
        const char* signature;
        const char* arguments;
        char result;
    };
    // Each argument becomes one letter, with S for a string: "(Ljava/lang/String;J)V" gives "SJ"
    // and the result V.
    for (const Case& c :
         {Case{"()V", "", 'V'}, Case{"(Ljava/lang/String;J)V", "SJ", 'V'},
          Case{"(Ljava/lang/String;Z)I", "SZ", 'I'}, Case{"(I)Z", "I", 'Z'}, Case{"()F", "", 'F'},
          Case{"(Ljava/lang/String;)Ljava/lang/String;", "S", 'S'}}) {
        const auto parsed = host::JavaSignature::parse(c.signature);
        ASSERT_TRUE(parsed) << c.signature;
        EXPECT_EQ(parsed->arguments, c.arguments) << c.signature;
        EXPECT_EQ(parsed->result, c.result) << c.signature;
    }
    // Besides text that is cut short or runs on after the result, this refuses V as an argument,
    // classes other than String, and the kind D.
    for (const char* bad : {"", "V", "(V)V", "(Ljava/lang/Object;)V", "(I", "()VV", "(D)V"}) {
        EXPECT_FALSE(host::JavaSignature::parse(bad)) << bad;
    }
}

class JavaRegistryTest : public ::testing::Test {
protected:
    JavaRegistry registry_;
};

TEST_F(JavaRegistryTest, LookupIsKeyedByClassNameAndSignature) {
    registry_.registerStaticMethod("a/B", "twice", "(I)I", [](const JavaArgs& args) {
        return JavaValue{std::get<int32_t>(args[0]) * 2};
    });
    StaticMethodInfo info;
    // Each of the three misses differs from the registered method in just one part. The lookup
    // after them still succeeds, so a miss does not spoil the next one.
    EXPECT_FALSE(registry_.getStaticMethodInfo(info, "a/B", "twice", "(J)I"));
    EXPECT_FALSE(registry_.getStaticMethodInfo(info, "a/C", "twice", "(I)I"));
    EXPECT_FALSE(registry_.getStaticMethodInfo(info, "a/B", "thrice", "(I)I"));
    ASSERT_TRUE(registry_.getStaticMethodInfo(info, "a/B", "twice", "(I)I"));
    EXPECT_EQ(registry_.callStaticIntMethod(info, {int32_t{21}}), 42);
}

TEST_F(JavaRegistryTest, AFailedLookupLeavesNothingPendingForTheNextCall) {
    host::RecordingJavaSide java(registry_);
    java.record("a/B", "ping", "()V");
    StaticMethodInfo missing;
    EXPECT_FALSE(registry_.getStaticMethodInfo(missing, "a/B", "absent", "()V"));
    EXPECT_FALSE(registry_.exceptionCheck());
    StaticMethodInfo ping;
    ASSERT_TRUE(registry_.getStaticMethodInfo(ping, "a/B", "ping", "()V"));
    registry_.callStaticVoidMethod(ping);
    EXPECT_EQ(java.calls().size(), 1u);
}

TEST_F(JavaRegistryTest, ARawMissBlocksCallsUntilCleared) {
    host::RecordingJavaSide java(registry_);
    java.record("a/B", "ping", "()V");
    StaticMethodInfo ping;
    ASSERT_TRUE(registry_.getStaticMethodInfo(ping, "a/B", "ping", "()V"));
    // The raw lookup keeps its error pending, as JNI does, where getStaticMethodInfo in the test
    // above leaves none.
    EXPECT_FALSE(registry_.findStaticMethod("a/B", "absent", "()V"));
    ve::ScopedLogCapture log;
    // The method info is valid, yet the call is dropped and logged because of the error left by
    // the other lookup.
    registry_.callStaticVoidMethod(ping);
    EXPECT_TRUE(java.calls().empty());
    EXPECT_TRUE(log.contains("NoSuchMethodError"));
    registry_.exceptionClear();
    registry_.callStaticVoidMethod(ping);
    EXPECT_EQ(java.calls().size(), 1u);
}

TEST_F(JavaRegistryTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    host::RecordingJavaSide java(registry_);
    java.record("a/B", "submit", "(Ljava/lang/String;J)V");
    java.record("a/B", "ready", "()Z", JavaValue{true});
    StaticMethodInfo submit;
    ASSERT_TRUE(registry_.getStaticMethodInfo(submit, "a/B", "submit", "(Ljava/lang/String;J)V"));
    ve::ScopedLogCapture log;
    // The J needs an int64_t; an int32_t is not widened to fit. The next call is refused because
    // its second argument is missing. Neither reaches the Java side, and each logs one message.
    registry_.callStaticVoidMethod(submit, {std::string("board"), int32_t{5}});
    registry_.callStaticVoidMethod(submit, {std::string("board")});
    EXPECT_TRUE(java.calls().empty());
    EXPECT_EQ(log.count("do not fit"), 2u);

    StaticMethodInfo ready;
    ASSERT_TRUE(registry_.getStaticMethodInfo(ready, "a/B", "ready", "()Z"));
    EXPECT_TRUE(registry_.callStaticBooleanMethod(ready));
    EXPECT_EQ(registry_.callStaticIntMethod(ready), 0) << "a result of another kind reads as 0";
}

TEST_F(JavaRegistryTest, NativeMethodsAreCalledByTheJavaSide) {
    std::string placement;
    registry_.registerNativeMethod("a/Ads", "reward", "(Ljava/lang/String;)V",
                                   [&](const JavaArgs& args) {
                                       placement = std::get<std::string>(args[0]);
                                       return JavaValue{};
                                   });
    // The return value tells whether a registered method was found and accepted the arguments,
    // since the Java side gets no other sign of a miss here.
    EXPECT_TRUE(registry_.callNativeMethod("a/Ads", "reward", "(Ljava/lang/String;)V",
                                           {std::string("rewardedVideo")}));
    EXPECT_EQ(placement, "rewardedVideo");
    ve::ScopedLogCapture log;
    // The method exists, but its string argument is missing; the line after this asks for a name
    // that was never registered. Both must be refused without running the callback, which would
    // otherwise read an argument that is not there.
    EXPECT_FALSE(registry_.callNativeMethod("a/Ads", "reward", "(Ljava/lang/String;)V", {}));
    EXPECT_FALSE(registry_.callNativeMethod("a/Ads", "other", "()V", {}));
}

}  // namespace
