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

// Logs 'assertion failed path:line' followed by `detail` (a literal) at CRITICAL.
#define LUMO_REPORT_FAILED_CHECK(detail)                                               \
    do {                                                                               \
        ::lumo::debug::log_with_stacktrace("assertion failed " __FILE__                \
                                           ":" LUMO_REPORT_STRINGIZE(__LINE__) detail, \
                                           ::lumo::debug::CRITICAL);                   \
        ::lumo::base::abortIfAssertionsAreFatal();                                     \
    } while (0)

// Reports a failed check whose expression is `expressionText` (a literal) at
// CRITICAL; the caller then goes on with its fallback.
#define LUMO_FAIL(expressionText) LUMO_REPORT_FAILED_CHECK("\"" expressionText "\"")

// The same with an explanation (a literal) after the expression.
#define LUMO_FAIL_MSG(expressionText, message) \
    LUMO_REPORT_FAILED_CHECK("\"" expressionText "\" " message)

// A check that logs at CRITICAL and continues when `cond` is false. The report
// text is built at compile time: 'assertion failed path:line"expression"'.
#define LUMO_ASSERT(cond)     \
    do {                      \
        if (!(cond)) {        \
            LUMO_FAIL(#cond); \
        }                     \
    } while (0)

#define LUMO_ASSERT_MSG(cond, message)     \
    do {                                   \
        if (!(cond)) {                     \
            LUMO_FAIL_MSG(#cond, message); \
        }                                  \
    } while (0)
