/*
 * Registers Java methods whose handlers append each call to a mutex-guarded list and answer with a
 * fixed result, and hands that list out as a copy.
 */
#include "services/host/RecordingJavaSide.h"

namespace host {

void RecordingJavaSide::record(const std::string& className, const std::string& methodName,
                               const std::string& signature, JavaValue result) {
    // The handler captures this, so the recorder must outlive every call made through the
    // registration.
    registry_.registerStaticMethod(
        className, methodName, signature,
        [this, className, methodName, signature, result](const JavaArgs& args) {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back({className, methodName, signature, args});
            return result;
        });
}

std::vector<RecordingJavaSide::Call> RecordingJavaSide::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

void RecordingJavaSide::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

}  // namespace host
