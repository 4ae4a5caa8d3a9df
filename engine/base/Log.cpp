/*
 * Sends log lines to one replaceable sink, with the sink, the minimum level and their mutex in a
 * shared LogState. The printf-style functions check the level, format the text and pass it to
 * Log::write(), which checks again and calls the sink. ScopedLogCapture swaps in a sink that
 * stores lines and puts the previous one back when it ends.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace ve {
namespace {

class StderrSink : public LogSink {
public:
    void write(LogLevel level, std::string_view tag, std::string_view message) override {
        static constexpr const char* kLevelNames[] = {"D", "I", "W", "E"};
        std::fprintf(stderr, "%s/%.*s: %.*s\n", kLevelNames[static_cast<int>(level)],
                     static_cast<int>(tag.size()), tag.data(), static_cast<int>(message.size()),
                     message.data());
    }
};

struct LogState {
    std::mutex mutex;
    std::shared_ptr<LogSink> sink = std::make_shared<StderrSink>();
    LogLevel minimumLevel = LogLevel::Debug;
};

// Made on first use, so logging works even from the constructors of other static objects.
LogState& state() {
    static LogState instance;
    return instance;
}

std::string formatMessage(const char* format, va_list arguments) {
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy. For "44100 Hz" it returns
    // 8, and the second pass writes 9 bytes, the last over the string's own closing zero.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

// Below the minimum level a message is dropped before it is formatted: the per-tick debug lines
// then cost no string.
bool isLogged(LogLevel level) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    return level >= log.minimumLevel;
}

}  // namespace

void Log::write(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    // Checked again because write() can be called directly, and the level may have changed since
    // isLogged() released the lock.
    if (level < log.minimumLevel) {
        return;
    }
    // Runs under the lock, so lines from several threads do not mix. A sink must not log from its
    // write(): the mutex is not recursive.
    log.sink->write(level, tag, message);
}

// A macro because va_start() has to run in the variadic function itself. It relies on that
// function's `tag` and `format`, and its return leaves that function.
#define VE_LOG_AT(level)                                          \
    if (!isLogged(level)) {                                       \
        return;                                                   \
    }                                                             \
    va_list arguments;                                            \
    va_start(arguments, format);                                  \
    const std::string message = formatMessage(format, arguments); \
    va_end(arguments);                                            \
    write(level, tag, message)

void Log::debug(const char* tag, const char* format, ...) {
    VE_LOG_AT(LogLevel::Debug);
}
void Log::info(const char* tag, const char* format, ...) {
    VE_LOG_AT(LogLevel::Info);
}
void Log::warning(const char* tag, const char* format, ...) {
    VE_LOG_AT(LogLevel::Warning);
}
void Log::error(const char* tag, const char* format, ...) {
    VE_LOG_AT(LogLevel::Error);
}

#undef VE_LOG_AT

std::shared_ptr<LogSink> Log::setSink(std::shared_ptr<LogSink> sink) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    std::shared_ptr<LogSink> previous = std::move(log.sink);
    log.sink = sink ? std::move(sink) : std::make_shared<StderrSink>();
    return previous;
}

void Log::setMinimumLevel(LogLevel level) {
    LogState& log = state();
    std::lock_guard lock(log.mutex);
    log.minimumLevel = level;
}

class ScopedLogCapture::Sink : public LogSink {
public:
    void write(LogLevel level, std::string_view tag, std::string_view message) override {
        // Needs a mutex of its own because lines(), count() and clear() do not hold the log's.
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(tag), std::string(message)});
    }
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<Sink>()) {
    previous_ = Log::setSink(sink_);
}

// Restores the sink found at construction, so nested captures have to end in reverse order.
ScopedLogCapture::~ScopedLogCapture() {
    Log::setSink(previous_);
}

std::vector<LogLine> ScopedLogCapture::lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
}

bool ScopedLogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

size_t ScopedLogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(sink_->mutex);
    size_t found = 0;
    for (const LogLine& line : sink_->lines) {
        // Counts lines, not occurrences; an empty fragment matches each line.
        if (line.message.find(fragment) != std::string::npos) {
            ++found;
        }
    }
    return found;
}

void ScopedLogCapture::clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->lines.clear();
}

}  // namespace ve
