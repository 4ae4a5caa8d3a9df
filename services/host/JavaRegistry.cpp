/*
 * Imitates the JNI calls between the game and Java with two maps of functions, one for each
 * direction, keyed by class, method name and signature text. A call into Java first looks up a
 * method info and then passes it to one of the typed call methods, which all go through `call`. A
 * failed lookup leaves a pending exception that blocks such calls until it is cleared. Calls the
 * other way go through `callNativeMethod`. The mutex guards the maps and the exception but is
 * released before a registered function runs, so that function may use the registry again.
 */
#include "services/host/JavaRegistry.h"

#include <memory>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"

namespace host {
namespace {

constexpr const char* kTag = "java";

// The cases follow the order of the alternatives in JavaValue, so a change there must be matched
// here. 'S' means a string in this registry, although in JNI descriptors it is the letter for
// short.
char kindOf(const JavaValue& value) {
    switch (value.index()) {
        case 1:
            return 'Z';
        case 2:
            return 'I';
        case 3:
            return 'J';
        case 4:
            return 'F';
        case 5:
            return 'S';
        default:
            return 'V';
    }
}

// A refused call and a result of another type both give the fallback, so the caller cannot tell
// them from a method that really returned that value.
template <typename T>
T resultAs(const std::optional<JavaValue>& value, T fallback) {
    if (value && std::holds_alternative<T>(*value)) {
        return std::get<T>(*value);
    }
    return fallback;
}

}  // namespace

// Reduces a signature to one letter per argument and one for the result. For
// "(Ljava/lang/String;Z)V" the string moves `at` from 1 to 19 and adds 'S', 'Z' moves it to 20,
// the bracket to 21 and the result to 22, the full length: arguments "SZ", result 'V'. Arrays,
// other classes and the remaining primitive types are not accepted.
std::optional<JavaSignature> JavaSignature::parse(const std::string& signature) {
    static const std::string kString = "Ljava/lang/String;";
    if (signature.empty() || signature[0] != '(') {
        return std::nullopt;
    }
    JavaSignature parsed{"", 'V'};
    size_t at = 1;
    // Moves `at` only past a type it recognises. 'V' is allowed for the result alone, so "(V)V" is
    // rejected.
    auto kindAt = [&](bool allowVoid) -> std::optional<char> {
        if (at >= signature.size()) {
            return std::nullopt;
        }
        const char c = signature[at];
        if (c == 'Z' || c == 'I' || c == 'J' || c == 'F' || (allowVoid && c == 'V')) {
            ++at;
            return c;
        }
        if (signature.compare(at, kString.size(), kString) == 0) {
            at += kString.size();
            return 'S';
        }
        return std::nullopt;
    };
    while (at < signature.size() && signature[at] != ')') {
        const auto kind = kindAt(false);
        if (!kind) {
            return std::nullopt;
        }
        parsed.arguments += *kind;
    }
    if (at >= signature.size()) {
        return std::nullopt;
    }
    ++at;
    const auto result = kindAt(true);
    // Text left over after the result makes the signature invalid, as in "()VV".
    if (!result || at != signature.size()) {
        return std::nullopt;
    }
    parsed.result = *result;
    return parsed;
}

// Types must match exactly, with no widening: an int32_t does not fit a 'J' argument. An empty
// value counts as 'V', which a parsed argument list cannot contain, so it never fits.
bool JavaSignature::fits(const JavaArgs& args) const {
    if (args.size() != arguments.size()) {
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (kindOf(args[i]) != arguments[i]) {
            return false;
        }
    }
    return true;
}

JavaRegistry& JavaRegistry::getInstance() {
    return *ve::InstanceSlot<JavaRegistry>::getOrMake([] { return new JavaRegistry(); });
}

void JavaRegistry::resetInstance() {
    ve::InstanceSlot<JavaRegistry>::reset();
}

void JavaRegistry::registerStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, JavaMethod method) {
    // A method with an unsupported signature is not stored, so a later lookup fails as if it had
    // never been registered.
    if (!JavaSignature::parse(signature)) {
        ve::Log::error(kTag, "Signature %s of %s.%s is not supported", signature.c_str(),
                       className.c_str(), methodName.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering the same class, name and signature again replaces the earlier function.
    staticMethods_[{className, methodName, signature}] = std::move(method);
}

// Native methods of the class stay registered; only the static ones go.
void JavaRegistry::unregisterClass(const std::string& className) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = staticMethods_.begin(); it != staticMethods_.end();) {
        it = std::get<0>(it->first) == className ? staticMethods_.erase(it) : std::next(it);
    }
}

std::optional<StaticMethodInfo> JavaRegistry::findStaticMethod(const std::string& className,
                                                               const std::string& methodName,
                                                               const std::string& signature) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = staticMethods_.find({className, methodName, signature});
    if (found == staticMethods_.end()) {
        pendingException_ = "NoSuchMethodError: " + className + "." + methodName + signature;
        return std::nullopt;
    }
    // The info holds its own copy of the function, so unregistering the class does not reach it.
    // Whatever the function captured must outlive the use of the info.
    return StaticMethodInfo{className, methodName, signature, found->second};
}

bool JavaRegistry::getStaticMethodInfo(StaticMethodInfo& info, const std::string& className,
                                       const std::string& methodName,
                                       const std::string& signature) {
    auto found = findStaticMethod(className, methodName, signature);
    if (!found) {
        // The failure is reported by the return value alone, so the exception is cleared to keep
        // later calls from being refused. `info` is left as it was.
        exceptionClear();
        return false;
    }
    info = std::move(*found);
    return true;
}

bool JavaRegistry::exceptionCheck() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pendingException_.has_value();
}

void JavaRegistry::exceptionClear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingException_.reset();
}

// Gives no value when the call is refused: an exception is pending, the arguments do not fit, or
// the info holds no function.
std::optional<JavaValue> JavaRegistry::call(const StaticMethodInfo& info, const JavaArgs& args) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pendingException_) {
            ve::Log::error(kTag, "Call to %s.%s refused: %s is pending", info.className.c_str(),
                           info.methodName.c_str(), pendingException_->c_str());
            return std::nullopt;
        }
    }
    const auto signature = JavaSignature::parse(info.signature);
    if (!signature || !signature->fits(args) || !info.method) {
        ve::Log::error(kTag, "Call to %s.%s%s with arguments that do not fit refused",
                       info.className.c_str(), info.methodName.c_str(), info.signature.c_str());
        return std::nullopt;
    }
    return info.method(args);
}

void JavaRegistry::callStaticVoidMethod(const StaticMethodInfo& info, const JavaArgs& args) {
    call(info, args);
}

bool JavaRegistry::callStaticBooleanMethod(const StaticMethodInfo& info, const JavaArgs& args) {
    return resultAs<bool>(call(info, args), false);
}

int32_t JavaRegistry::callStaticIntMethod(const StaticMethodInfo& info, const JavaArgs& args) {
    return resultAs<int32_t>(call(info, args), 0);
}

float JavaRegistry::callStaticFloatMethod(const StaticMethodInfo& info, const JavaArgs& args) {
    return resultAs<float>(call(info, args), 0.0f);
}

std::string JavaRegistry::callStaticStringMethod(const StaticMethodInfo& info,
                                                 const JavaArgs& args) {
    return resultAs<std::string>(call(info, args), std::string());
}

// The signature is not checked here; one that cannot be parsed is refused when the method is
// called.
void JavaRegistry::registerNativeMethod(const std::string& className, const std::string& methodName,
                                        const std::string& signature, JavaMethod method) {
    std::lock_guard<std::mutex> lock(mutex_);
    nativeMethods_[{className, methodName, signature}] = std::move(method);
}

// Runs the method on the calling thread and returns whether it was run. Unlike `call`, it ignores
// a pending exception.
bool JavaRegistry::callNativeMethod(const std::string& className, const std::string& methodName,
                                    const std::string& signature, const JavaArgs& args) {
    JavaMethod method;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = nativeMethods_.find({className, methodName, signature});
        if (found == nativeMethods_.end()) {
            ve::Log::error(kTag, "No native method %s.%s%s", className.c_str(), methodName.c_str(),
                           signature.c_str());
            return false;
        }
        // The copy lets the method run without the lock, even if it is replaced in the map
        // meanwhile.
        method = found->second;
    }
    const auto parsed = JavaSignature::parse(signature);
    if (!parsed || !parsed->fits(args)) {
        ve::Log::error(kTag, "Native call %s.%s with arguments that do not fit refused",
                       className.c_str(), methodName.c_str());
        return false;
    }
    method(args);
    return true;
}

}  // namespace host
