#pragma once

namespace lumo {
namespace debug {

enum LogLevel {
    LOG_TRACE = 0,
    LOG_DEBUG = 1,
    LOG_INFO = 2,
    LOG_WARNING = 3,
    LOG_ERROR = 4,
    LOG_CRITICAL = 5,
};

typedef void (*LogWithStacktraceCallback)(const char* message, LogLevel level, void* userData);

// Runs the hook (when one is set), then logs the message. This build takes no
// stack trace itself; that is the hook's business.
void log_with_stacktrace(const char* message, LogLevel level);
// Replaces the hook; a null callback removes it. Set it before other threads start.
void set_log_with_stacktrace_callback(LogWithStacktraceCallback callback, void* userData);

}  // namespace debug
}  // namespace lumo
