#pragma once

#include "common/libs/stdlib-classic/debug/LogLevel.h"

namespace lumo {
namespace debug {

// A log sink. Writers run one at a time under the logger's mutex, so a writer
// must not log.
class ILogWriter {
public:
    virtual void write(const char* file, int line, LogLevel level, const char* text) = 0;
    virtual ~ILogWriter() = default;

    // "TRACE" to "CRITICAL"; "UNKNOWN" for any other value.
    static const char* nameForLevel(LogLevel level);
};

}  // namespace debug
}  // namespace lumo
