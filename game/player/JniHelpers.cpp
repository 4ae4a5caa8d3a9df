/*
 * Calls static Java methods in two steps: a lookup by class path, name and signature, then the
 * call itself, made only when the lookup succeeded. A public overload fixes the signature through
 * its C++ argument types and wraps the arguments to match. The signature text, the wrapped values
 * and the return type of the registry call have to agree, so a change to one means a change to the
 * others.
 */
#include "game/player/JniHelpers.h"

#include <cstdint>
#include <optional>

#include "services/host/JavaRegistry.h"

namespace {

// The method name comes before the class path, as in the public calls, while the registry takes
// the class path first. Both are plain C strings, so a swapped pair would still compile and simply
// not be found.
std::optional<host::StaticMethodInfo> lookUp(const char* method, const char* classPath,
                                             const char* signature) {
    host::StaticMethodInfo info;
    if (!host::JavaRegistry::getInstance().getStaticMethodInfo(info, classPath, method,
                                                               signature)) {
        return std::nullopt;
    }
    return info;
}

void callVoid(const char* method, const char* classPath, const char* signature,
              const host::JavaArgs& args) {
    if (const auto info = lookUp(method, classPath, signature)) {
        host::JavaRegistry::getInstance().callStaticVoidMethod(*info, args);
    }
}

int callInt(const char* method, const char* classPath, const char* signature,
            const host::JavaArgs& args) {
    const auto info = lookUp(method, classPath, signature);
    // A 0 can be Java's own answer or a missing method, and the caller cannot tell which.
    return info ? host::JavaRegistry::getInstance().callStaticIntMethod(*info, args) : 0;
}

bool callBool(const char* method, const char* classPath, const char* signature,
              const host::JavaArgs& args) {
    const auto info = lookUp(method, classPath, signature);
    return info ? host::JavaRegistry::getInstance().callStaticBooleanMethod(*info, args) : false;
}

// Null becomes an empty Java string, because building a std::string from a null pointer is
// undefined.
host::JavaValue javaString(const char* text) {
    return std::string(text ? text : "");
}

}  // namespace

int JniHelpers::jniCommonIntCall(const char* method, const char* classPath, const char* arg) {
    return callInt(method, classPath, "(Ljava/lang/String;)I", {javaString(arg)});
}

int JniHelpers::jniCommonIntCall(const char* method, const char* classPath, const char* arg,
                                 bool flag) {
    return callInt(method, classPath, "(Ljava/lang/String;Z)I", {javaString(arg), flag});
}

void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath, const char* arg) {
    callVoid(method, classPath, "(Ljava/lang/String;)V", {javaString(arg)});
}

void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath, const char* arg,
                                   bool flag) {
    callVoid(method, classPath, "(Ljava/lang/String;Z)V", {javaString(arg), flag});
}

// Java's long (J) has 64 bits while the C++ long may have 32, hence the cast. The argument's type
// picks the overload: 5L comes here, 5 goes to the int version below.
void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath, const char* arg,
                                   long value) {
    callVoid(method, classPath, "(Ljava/lang/String;J)V",
             {javaString(arg), static_cast<int64_t>(value)});
}

void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath, const char* arg,
                                   int value) {
    callVoid(method, classPath, "(Ljava/lang/String;I)V",
             {javaString(arg), static_cast<int32_t>(value)});
}

void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath) {
    callVoid(method, classPath, "()V", {});
}

// Java has no unsigned int, so the value travels as a signed 32-bit I, and one above INT32_MAX
// arrives negative: 4294967295 as -1. A plain 5 would be ambiguous between this overload and the
// float one, so callers pass 5u.
void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath, unsigned value) {
    callVoid(method, classPath, "(I)V", {static_cast<int32_t>(value)});
}

void JniHelpers::jniCommonVoidCall(const char* method, const char* classPath, float value) {
    callVoid(method, classPath, "(F)V", {value});
}

float JniHelpers::jniCommonFloatCall(const char* method, const char* classPath) {
    const auto info = lookUp(method, classPath, "()F");
    return info ? host::JavaRegistry::getInstance().callStaticFloatMethod(*info, {}) : 0.0f;
}

bool JniHelpers::jniCommonBoolCall(const char* method, const char* classPath) {
    return callBool(method, classPath, "()Z", {});
}

bool JniHelpers::jniCommonBoolCall(const char* method, const char* classPath, unsigned value) {
    return callBool(method, classPath, "(I)Z", {static_cast<int32_t>(value)});
}
