#pragma once

#include "common/libs/stdlib-classic/debug/LogLevel.h"

namespace lumo {
namespace base {

// True unless the assertion is listed in the file named by LUMO_DISABLED_ASSERTIONS.
bool assertionEnabled(const char* file, int line, const char* expression);
// Meant to be called from a debugger stopped at an assertion.
void disableAssertion(const char* file, int line, const char* expression);
void makeAssertionsFatal();
// Halts the process after makeAssertionsFatal(); otherwise returns false.
bool abortIfAssertionsAreFatal();
// Stops in an attached debugger; does nothing when none is attached.
void breakIntoDebugger();

}  // namespace base
}  // namespace lumo

#define LUMO_ASSERT_STRINGIFY2(x) #x
#define LUMO_ASSERT_STRINGIFY(x) LUMO_ASSERT_STRINGIFY2(x)
#define LUMO_ASSERT_TEXT(expr) \
    "assertion failed " __FILE__ ":" LUMO_ASSERT_STRINGIFY(__LINE__) "\"" #expr "\""

// Library form: logs and continues on the caller's fallback path; the
// foundation's own modules never stop in the debugger.
#define LUMO_ASSERT_LOGGING(expr, message)                                            \
    do {                                                                              \
        if (!(expr)) {                                                                \
            ::lumo::debug::log_with_stacktrace(message, ::lumo::debug::LOG_CRITICAL); \
            ::lumo::base::abortIfAssertionsAreFatal();                                \
        }                                                                             \
    } while (0)
#define LUMO_ASSERT(expr) LUMO_ASSERT_LOGGING(expr, LUMO_ASSERT_TEXT(expr))
// The note is a string literal appended to the logged line.
#define LUMO_ASSERT_NOTE(expr, note) LUMO_ASSERT_LOGGING(expr, LUMO_ASSERT_TEXT(expr) " " note)

// Plug-in form: as the library form, and stops in an attached debugger unless
// the assertion has been disabled.
#define LUMO_PLUGIN_ASSERT(expr)                                             \
    do {                                                                     \
        if (!(expr)) {                                                       \
            ::lumo::debug::log_with_stacktrace(LUMO_ASSERT_TEXT(expr),       \
                                               ::lumo::debug::LOG_CRITICAL); \
            if (::lumo::base::assertionEnabled(__FILE__, __LINE__, #expr)) { \
                ::lumo::base::breakIntoDebugger();                           \
            }                                                                \
            ::lumo::base::abortIfAssertionsAreFatal();                       \
        }                                                                    \
    } while (0)
