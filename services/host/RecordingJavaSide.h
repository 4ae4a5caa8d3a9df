#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "services/host/JavaRegistry.h"

namespace host {

// The test double of the Java side: registers methods that record every call and answer with a
// scripted result.
class RecordingJavaSide {
public:
    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        JavaArgs args;
    };

    explicit RecordingJavaSide(JavaRegistry& registry = JavaRegistry::getInstance())
        : registry_(registry) {}

    void record(const std::string& className, const std::string& methodName,
                const std::string& signature, JavaValue result = {});
    std::vector<Call> calls() const;
    void clear();

private:
    JavaRegistry& registry_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

}  // namespace host
