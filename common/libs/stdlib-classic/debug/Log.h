#pragma once

#include <sstream>

#include "common/libs/stdlib-classic/debug/ILogWriter.h"
#include "common/libs/stdlib-classic/debug/LogLevel.h"
#include "common/libs/stdlib-classic/text/TextFormat.h"

namespace lumo {
namespace debug {

// One log line: expanded and handed to the writers when the last stream that
// holds it goes away, unless it was cancelled.
class LogFormat : public text::StringTextFormat {
public:
    LogFormat(const char* format, const char* file, int line, LogLevel level);

    void cancel() override;
    void finalize() override;
    void write(const text::FastString<char>& piece) override;

private:
    const char* _file;
    int _line;
    LogLevel _level;
    std::ostringstream _stream;
    bool _cancelled;
};

// Starts a line; add its arguments with "%". The file is logged from its first
// folder named src on (in any letter case), or whole.
text::FormatStream logf(const char* file, int line, LogLevel level, const char* format);
void log(const char* file, int line, LogLevel level, const char* text);

void registerLogWriter(ILogWriter* writer);
void unregisterLogWriter(ILogWriter* writer);
void setLogMinLevel(LogLevel level);
LogLevel getLogLevel();

}  // namespace debug
}  // namespace lumo

#define LUMO_LOG(level, format) ::lumo::debug::logf(__FILE__, __LINE__, level, format)
