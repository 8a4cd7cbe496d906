#pragma once

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace debug {

// A destination of log lines. `write` is called under the logger's mutex: it
// must neither log nor register or unregister writers.
class ILogWriter {
public:
    ILogWriter() = default;
    ILogWriter(const ILogWriter&) = delete;
    ILogWriter& operator=(const ILogWriter&) = delete;

    virtual void write(const char* file, int line, LogLevel level, const char* text) = 0;
    virtual ~ILogWriter() {}

    // "TRACE" to "CRITICAL", "UNKNOWN" for any other value.
    static const char* nameForLevel(LogLevel level);
};

}  // namespace debug
}  // namespace lumo
