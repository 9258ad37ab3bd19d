#include "engine/log/Log.h"

#include <cstdio>

#include "engine/log/LogText.h"
#include "engine/object/Object.h"

namespace engine {
namespace {

class StderrSink : public LogSink {
public:
    LogLevel minimum = LogLevel::Info;
    void Write(const LogEntry& entry) override {
        if (entry.level < minimum) {
            return;
        }
        if (entry.contextName.empty()) {
            std::fprintf(stderr, "[%s] %s\n", Log::LevelName(entry.level), entry.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", Log::LevelName(entry.level),
                         entry.message.c_str(), entry.contextName.c_str());
        }
    }
};

StderrSink& DefaultSink() {
    static StderrSink sink;
    return sink;
}

LogSink* currentSink = nullptr;

LogSink& Current() {
    return currentSink != nullptr ? *currentSink : DefaultSink();
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    // Messages carry outside values (save data, script lines): every sink gets one bounded,
    // printable line.
    LogEntry entry{level, LogText::Printable(message), {}, {}};
    if (context != nullptr) {
        entry.context = context->Id();
        entry.contextName = LogText::Printable(context->DebugName());
    }
    Current().Write(entry);
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

void Log::SetStderrLevel(LogLevel level) {
    DefaultSink().minimum = level;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

LogCapture::LogCapture() : previous_(Log::SetSink(this)) {}

LogCapture::~LogCapture() {
    Log::SetSink(previous_);
}

void LogCapture::Write(const LogEntry& entry) {
    entries_.push_back(entry);
    // Tests capture to assert on lines; echoing warnings and errors keeps failures readable.
    if (entry.level != LogLevel::Info) {
        (previous_ != nullptr ? *previous_ : static_cast<LogSink&>(DefaultSink())).Write(entry);
    }
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const LogEntry& e : entries_) {
        if (e.level == level && e.message == message) {
            return true;
        }
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const LogEntry& e : entries_) {
        n += e.level == level ? 1 : 0;
    }
    return n;
}

}  // namespace engine
