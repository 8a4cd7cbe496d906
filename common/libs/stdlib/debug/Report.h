#pragma once
// The entry points of logging and assertions in plain C types. Strings, threads
// and the other low layers report through this header only, so that they need
// none of the classes that logging itself is built from.

namespace lumo {
namespace text {
class FormatStream;
}

namespace debug {

enum LogLevel : int { TRACE = 0, DEBUG = 1, INFO = 2, WARNING = 3, ERROR = 4, CRITICAL = 5 };

// Writes one finished line to the process-wide log; `file` and `text` are used
// as given (no placeholders, no path shortening).
void log(const char* file, int line, LogLevel level, const char* text);

// Starts a log line whose "%*" placeholders are filled by the arguments
// appended with `%`; the line is written when the last copy of the stream goes.
lumo::text::FormatStream logf(const char* file, int line, LogLevel level, const char* format);

// First half of a failed check: calls the installed hook, then logs `message`.
void log_with_stacktrace(const char* message, LogLevel level);

}  // namespace debug

namespace base {

// Second half of a failed check: ends the process only when assertions were
// made fatal; otherwise the caller goes on with its fallback.
void abortIfAssertionsAreFatal();

}  // namespace base
}  // namespace lumo

#define LUMO_REPORT_STRINGIZE2(x) #x
#define LUMO_REPORT_STRINGIZE(x) LUMO_REPORT_STRINGIZE2(x)

// Reports a failed check whose expression is `expressionText` (a literal) at
// CRITICAL; the caller then goes on with its fallback.
#define LUMO_FAIL(expressionText)                                                                  \
    do {                                                                                           \
        ::lumo::debug::log_with_stacktrace("assertion failed " __FILE__                            \
                                           ":" LUMO_REPORT_STRINGIZE(__LINE__) "\"" expressionText \
                                                                               "\"",               \
                                           ::lumo::debug::CRITICAL);                               \
        ::lumo::base::abortIfAssertionsAreFatal();                                                 \
    } while (0)

// A check that logs at CRITICAL and continues when `cond` is false. The report
// text is built at compile time: 'assertion failed path:line"expression"'.
#define LUMO_ASSERT(cond)     \
    do {                      \
        if (!(cond)) {        \
            LUMO_FAIL(#cond); \
        }                     \
    } while (0)
