/*
 * Decides what happens after an assertion fails: whether it may stop a debugger, whether the
 * process halts, and where the message goes. The set of disabled assertions is read from a file on
 * the first query and can grow at run time, guarded by one mutex. The fatal switch and the logging
 * callback are plain globals outside that lock. Logging here calls the callback first, if one is
 * set, and then the ordinary log.
 */
#include "common/libs/stdlib-classic/assert/Assert.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <tuple>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"

namespace lumo {
namespace base {

namespace {

struct AssertionIdentifier {
    text::FastString<char> file;
    int line;
    text::FastString<char> expression;

    // A strict order over all three fields, which std::set uses to tell entries apart; the same
    // expression on another line is a different assertion.
    bool operator<(const AssertionIdentifier& other) const {
        int byFile = file.compare(other.file);
        if (byFile != 0) {
            return byFile < 0;
        }
        if (line != other.line) {
            return line < other.line;
        }
        return expression.compare(other.expression) < 0;
    }
};

// The mutex guards both the set and the loaded flag.
struct DisabledAssertions {
    std::set<AssertionIdentifier> s_disabledAssertions;
    bool s_disabledAssertionsLoaded = false;
    thread::Mutex s_disabledAssertionsMutex;
};

// Never destroyed, so that assertions stay usable while statics are torn down.
DisabledAssertions& disabled() {
    static DisabledAssertions* s_state = new DisabledAssertions;
    return *s_state;
}

volatile bool s_assertionsFatal = false;

debug::LogWithStacktraceCallback s_stacktrace_callback = nullptr;
void* s_user_ptr = nullptr;

AssertionIdentifier identifierOf(const char* file, int line, const char* expression) {
    return AssertionIdentifier{text::FastString<char>(file), line,
                               text::FastString<char>(expression)};
}

// Reads one line of at most 511 characters and drops one trailing line feed.
bool readLine(FILE* in, char (&buffer)[512]) {
    // The rest of a longer line is returned as the next line, so each line of the file has to fit
    // the buffer.
    if (!fgets(buffer, sizeof buffer, in)) {
        return false;
    }
    size_t length = strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\n') {
        buffer[length - 1] = 0;
    }
    return true;
}

// Entries of three lines: source path, line number, expression. Reading stops
// at the first incomplete entry or unparsable number.
void loadDisabledAssertions(std::set<AssertionIdentifier>& into) {
    const char* name = getenv("LUMO_DISABLED_ASSERTIONS");
    if (!name) {
        return;
    }
    FILE* in = fopen(name, "rt");
    if (!in) {
        return;
    }
    char file[512];
    char number[512];
    char expression[512];
    int line;
    // The order of the calls matters: an entry is added only after all three lines are read and
    // the number is parsed.
    while (readLine(in, file) && readLine(in, number) && sscanf(number, "%d", &line) == 1 &&
           readLine(in, expression)) {
        into.insert(identifierOf(file, line, expression));
    }
    fclose(in);
}

bool debuggerAttached() {
    FILE* status = fopen("/proc/self/status", "r");
    if (!status) {
        return false;
    }
    char line[256];
    int tracer = 0;
    // The tracer's process number is 0 when nothing traces this process, so "TracerPid: 0" gives
    // false.
    while (fgets(line, sizeof line, status)) {
        if (sscanf(line, "TracerPid: %d", &tracer) == 1) {
            break;
        }
    }
    fclose(status);
    return tracer != 0;
}

}  // namespace

bool assertionEnabled(const char* file, int line, const char* expression) {
    AssertionIdentifier identifier = identifierOf(file, line, expression);
    DisabledAssertions& state = disabled();
    thread::ScopedLock<thread::Mutex> lock(state.s_disabledAssertionsMutex);
    if (!state.s_disabledAssertionsLoaded) {
        // Set before loading, so a missing file is not tried again on later queries.
        state.s_disabledAssertionsLoaded = true;
        loadDisabledAssertions(state.s_disabledAssertions);
    }
    return state.s_disabledAssertions.count(identifier) == 0;
}

void disableAssertion(const char* file, int line, const char* expression) {
    {
        // The inner block releases the mutex before the debugger stop below, so that other threads
        // are not held up in assertionEnabled().
        DisabledAssertions& state = disabled();
        thread::ScopedLock<thread::Mutex> lock(state.s_disabledAssertionsMutex);
        state.s_disabledAssertions.insert(identifierOf(file, line, expression));
    }
    fprintf(stderr,
            "To permanently disable this assertion, add the following to your "
            "LUMO_DISABLED_ASSERTIONS file:\n%s\n%d\n%s\n",
            file ? file : "", line, expression ? expression : "");
    breakIntoDebugger();
}

void makeAssertionsFatal() {
    s_assertionsFatal = true;
}

bool abortIfAssertionsAreFatal() {
    if (s_assertionsFatal) {
        debug::logf(__FILE__, __LINE__, debug::LOG_CRITICAL,
                    "An assertion was hit and the application will now halt.");
        abort();
    }
    return false;
}

void breakIntoDebugger() {
    // SIGTRAP would by default end a process that has no debugger to catch it.
    if (debuggerAttached()) {
        raise(SIGTRAP);
    }
}

}  // namespace base

namespace debug {

void log_with_stacktrace(const char* message, LogLevel level) {
    if (base::s_stacktrace_callback) {
        base::s_stacktrace_callback(message, level, base::s_user_ptr);
    }
    logf(__FILE__, __LINE__, level, "%*") % text::FastString<char>(message);
}

// Passing a null callback turns the extra call off. The user pointer is handed back unchanged on
// each call.
void set_log_with_stacktrace_callback(LogWithStacktraceCallback callback, void* userData) {
    base::s_stacktrace_callback = callback;
    base::s_user_ptr = userData;
}

}  // namespace debug
}  // namespace lumo
