#pragma once

#include <cstdio>

#include "common/libs/stdlib/debug/ILogWriter.h"

namespace lumo {
namespace time {
class TimeOfDay;
}

namespace debug {

// Writes one tab-separated line per message to a file, flushed at once:
// level, thread number, local time of day, "path:line text ".
class FileLogWriter : public ILogWriter {
public:
    // Opens (and truncates) the file; when that fails the writer stays silent.
    // Whoever creates the writer registers it.
    explicit FileLogWriter(const char* path);
    // Unregisters the writer from the logger, then closes the file.
    ~FileLogWriter() override;

    void write(const char* file, int line, LogLevel level, const char* text) override;

    // The line format, apart from reading the clock and the thread.
    static void writeLine(std::FILE* out, LogLevel level, int threadId,
                          const lumo::time::TimeOfDay& time, const char* file, int line,
                          const char* text);

private:
    std::FILE* _file;
};

}  // namespace debug
}  // namespace lumo
