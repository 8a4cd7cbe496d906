#pragma once

#include <set>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FastString.h"

// Failed checks are logged at CRITICAL and survived (LUMO_ASSERT in Report.h);
// only a developer's makeAssertionsFatal() turns them into an abort. The
// disabled set, read from the file named by LUMO_DISABLED_ASSERTIONS, only
// decides whether a check that stops in the debugger still stops.
namespace lumo {
namespace debug {

typedef void (*StacktraceCallback)(const char* message, LogLevel level, void* userData);

// Called before each report; null removes it. Set before threads use checks.
void set_log_with_stacktrace_callback(StacktraceCallback callback, void* userData);

}  // namespace debug

namespace base {

struct AssertionIdentifier {
    lumo::text::FastString<char> file;
    int line;
    lumo::text::FastString<char> expression;

    bool operator<(const AssertionIdentifier& other) const;
};

void makeAssertionsFatal();

// False when the triple is in the disabled set; loads the set on first use.
bool assertionEnabled(const char* file, int line, const char* expression);

// Adds the triple to the disabled set, prints the lines that make it
// permanent and stops in an attached debugger.
void disableAssertion(const char* file, int line, const char* expression);

}  // namespace base
}  // namespace lumo
