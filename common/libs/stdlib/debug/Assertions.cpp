#include "common/libs/stdlib/debug/Assertions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo {
namespace debug {

namespace {
StacktraceCallback s_stacktrace_callback = nullptr;
void* s_user_ptr = nullptr;
}  // namespace

void set_log_with_stacktrace_callback(StacktraceCallback callback, void* userData) {
    s_stacktrace_callback = callback;
    s_user_ptr = userData;
}

void log_with_stacktrace(const char* message, LogLevel level) {
    if (s_stacktrace_callback != nullptr) {
        s_stacktrace_callback(message, level, s_user_ptr);
    }
    logf(__FILE__, __LINE__, level, "%*") % message;
}

}  // namespace debug

namespace base {

namespace {

typedef lumo::text::FastString<char> String;

bool s_assertionsFatal = false;
std::set<AssertionIdentifier> s_disabledAssertions;
lumo::thread::Mutex s_disabledAssertionsMutex;
bool s_disabledAssertionsLoaded = false;

AssertionIdentifier identifier(const char* file, int line, const char* expression) {
    return AssertionIdentifier{String(file, lumo::text::MrmCopy), line,
                               String(expression, lumo::text::MrmCopy)};
}

// One line of at most 511 characters, without one trailing line feed.
bool readLine(std::FILE* in, char (&buffer)[512]) {
    if (std::fgets(buffer, sizeof(buffer), in) == nullptr) {
        return false;
    }
    const size_t n = std::strlen(buffer);
    if (n > 0 && buffer[n - 1] == '\n') {
        buffer[n - 1] = 0;
    }
    return true;
}

// Groups of three lines: path, line number, expression.
void loadDisabledAssertions() {
    const char* name = std::getenv("LUMO_DISABLED_ASSERTIONS");
    if (name == nullptr) {
        return;
    }
    std::FILE* in = std::fopen(name, "r");
    if (in == nullptr) {
        return;
    }
    char path[512];
    char lineText[512];
    char expression[512];
    int line = 0;
    while (readLine(in, path) && readLine(in, lineText) && readLine(in, expression) &&
           std::sscanf(lineText, "%d", &line) == 1) {
        s_disabledAssertions.insert(identifier(path, line, expression));
        if (std::feof(in)) {
            break;
        }
    }
    std::fclose(in);
}

// A breakpoint trap ends a process that no debugger watches, so it is only
// raised when one is attached.
bool debuggerAttached() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return false;
    }
    char line[256];
    int tracer = 0;
    while (std::fgets(line, sizeof(line), status) != nullptr) {
        if (std::sscanf(line, "TracerPid: %d", &tracer) == 1) {
            break;
        }
    }
    std::fclose(status);
    return tracer != 0;
}

}  // namespace

bool AssertionIdentifier::operator<(const AssertionIdentifier& other) const {
    if (file != other.file) {
        return file < other.file;
    }
    if (line != other.line) {
        return line < other.line;
    }
    return expression < other.expression;
}

void abortIfAssertionsAreFatal() {
    if (!s_assertionsFatal) {
        return;
    }
    LUMO_LOGF(CRITICAL, "An assertion was hit and the application will now halt.");
    std::abort();
}

void makeAssertionsFatal() {
    s_assertionsFatal = true;
}

bool assertionEnabled(const char* file, int line, const char* expression) {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(s_disabledAssertionsMutex);
    if (!s_disabledAssertionsLoaded) {
        s_disabledAssertionsLoaded = true;
        loadDisabledAssertions();
    }
    return s_disabledAssertions.count(identifier(file, line, expression)) == 0;
}

void disableAssertion(const char* file, int line, const char* expression) {
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(s_disabledAssertionsMutex);
        s_disabledAssertions.insert(identifier(file, line, expression));
    }
    std::fprintf(stderr,
                 "To permanently disable this assertion, add the following to your "
                 "LUMO_DISABLED_ASSERTIONS file:\n");
    std::fprintf(stderr, "%s\n%d\n%s\n", file, line, expression);
    if (debuggerAttached()) {
        std::raise(SIGTRAP);
    }
}

}  // namespace base
}  // namespace lumo
