#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ve {

enum class LogLevel { Debug, Info, Warning, Error };

// Where log lines go. The default sink writes to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view tag, std::string_view message) = 0;
};

// The engine log: printf-style lines under a tag. Thread-safe.
class Log {
public:
    static void write(LogLevel level, std::string_view tag, std::string_view message);
    static void debug(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    static void info(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    static void warning(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    static void error(const char* tag, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    // Installs a sink; null restores the default. Returns the sink it replaced.
    static std::shared_ptr<LogSink> setSink(std::shared_ptr<LogSink> sink);
    // Lines below this level are dropped (default: Debug, everything passes).
    static void setMinimumLevel(LogLevel level);
};

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string message;
};

// Collects every line while it lives (tests read what was logged).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<LogLine> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<LogSink> previous_;
};

}  // namespace ve
