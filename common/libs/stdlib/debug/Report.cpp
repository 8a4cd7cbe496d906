#include "common/libs/stdlib/debug/Report.h"

#include <cstdio>
#include <cstdlib>

// Interim definitions that write straight to standard error until the logger
// and the assertion module replace them.
namespace lumo {
namespace debug {

void log(const char* file, int line, LogLevel level, const char* text) {
    std::fprintf(stderr, "%d\t%s:%d %s \n", static_cast<int>(level), file, line, text);
}

void log_with_stacktrace(const char* message, LogLevel level) {
    log(__FILE__, __LINE__, level, message);
}

}  // namespace debug

namespace base {

void abortIfAssertionsAreFatal() {}

}  // namespace base
}  // namespace lumo
