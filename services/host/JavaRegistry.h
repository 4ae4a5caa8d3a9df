#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace host {

// A value crossing to or from the Java side: void, boolean (Z), int (I), long (J), float (F) or
// string (Ljava/lang/String;).
using JavaValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;
using JavaArgs = std::vector<JavaValue>;
using JavaMethod = std::function<JavaValue(const JavaArgs& args)>;

struct StaticMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
    JavaMethod method;
};

// The host's Java side as the game reaches it: static methods keyed by class path, name and
// signature, registered by whoever plays the Java side (the desktop host, or a test), and the
// native methods the game offers the Java side (the rewarded-video reward).
//
// Like a real virtual machine, a failed raw lookup leaves a pending exception, and a call made
// while one is pending is refused; getStaticMethodInfo clears it, so a missing method never
// breaks the next call. A call whose arguments do not fit the signature is refused and logged.
// Thread-safe; handlers run outside the lock.
class JavaRegistry {
public:
    static JavaRegistry& getInstance();
    static void resetInstance();

    void registerStaticMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, JavaMethod method);
    void unregisterClass(const std::string& className);

    // The lookup the game uses: false (nothing pending) when the method is not there.
    bool getStaticMethodInfo(StaticMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature);
    // The raw lookup: a miss leaves a pending exception until exceptionClear.
    std::optional<StaticMethodInfo> findStaticMethod(const std::string& className,
                                                     const std::string& methodName,
                                                     const std::string& signature);
    bool exceptionCheck() const;
    void exceptionClear();

    void callStaticVoidMethod(const StaticMethodInfo& info, const JavaArgs& args = {});
    bool callStaticBooleanMethod(const StaticMethodInfo& info, const JavaArgs& args = {});
    int32_t callStaticIntMethod(const StaticMethodInfo& info, const JavaArgs& args = {});
    float callStaticFloatMethod(const StaticMethodInfo& info, const JavaArgs& args = {});
    std::string callStaticStringMethod(const StaticMethodInfo& info, const JavaArgs& args = {});

    // Native methods: the game registers them, the Java side calls them (from any thread).
    void registerNativeMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature, JavaMethod method);
    // False when no such native method is registered or the arguments do not fit.
    bool callNativeMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, const JavaArgs& args);

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    std::optional<JavaValue> call(const StaticMethodInfo& info, const JavaArgs& args);

    mutable std::mutex mutex_;
    std::map<Key, JavaMethod> staticMethods_;
    std::map<Key, JavaMethod> nativeMethods_;
    std::optional<std::string> pendingException_;
};

// The argument and result kinds of a JNI signature such as "(Ljava/lang/String;J)V":
// 'Z', 'I', 'J', 'F', 'S' (string) and 'V'. Nothing when the signature is not one of these.
struct JavaSignature {
    std::string arguments;
    char result;
    static std::optional<JavaSignature> parse(const std::string& signature);
    bool fits(const JavaArgs& args) const;
};

}  // namespace host
