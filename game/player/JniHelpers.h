#pragma once

#include <string>

// Calls of static Java methods with fixed signatures. Each looks the method up by its name and
// class path; when it is not there the call does nothing and yields false, 0 or nothing, silently.
class JniHelpers {
public:
    // "(Ljava/lang/String;)I"
    static int jniCommonIntCall(const char* method, const char* classPath, const char* arg);
    // "(Ljava/lang/String;Z)I"
    static int jniCommonIntCall(const char* method, const char* classPath, const char* arg,
                                bool flag);
    // "(Ljava/lang/String;)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg);
    // "(Ljava/lang/String;Z)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg,
                                  bool flag);
    // "(Ljava/lang/String;J)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg,
                                  long value);
    // "(Ljava/lang/String;I)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, const char* arg,
                                  int value);
    // "()V"
    static void jniCommonVoidCall(const char* method, const char* classPath);
    // "(I)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, unsigned value);
    // "(F)V"
    static void jniCommonVoidCall(const char* method, const char* classPath, float value);
    // "()F"
    static float jniCommonFloatCall(const char* method, const char* classPath);
    // "()Z"
    static bool jniCommonBoolCall(const char* method, const char* classPath);
    // "(I)Z"
    static bool jniCommonBoolCall(const char* method, const char* classPath, unsigned value);
};
