#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ObjectId.h"

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    ObjectId context;         // the object the message is about, if any
    std::string contextName;  // its name at the time of the message
};

// Receives every log entry, its message already cut and escaped (LogText). The default sink
// writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Installs a sink; nullptr restores the default. Returns the previous one.
    static LogSink* SetSink(LogSink* sink);
    // Entries below this level are dropped by the default sink (tests and the headless runner
    // keep info lines quiet unless asked).
    static void SetStderrLevel(LogLevel level);

    static const char* LevelName(LogLevel level);
};

// Collects log entries while it lives; the previous sink still receives them.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view message) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    LogSink* previous_;
};

}  // namespace engine
