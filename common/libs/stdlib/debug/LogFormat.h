#pragma once

#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/StringTextFormat.h"

namespace lumo {
namespace debug {

// The format behind a log line: expands the message and hands it to the
// logger when the last stream handle goes, unless it was cancelled.
class LogFormat : public lumo::text::StringTextFormat {
public:
    // `file` and `format` are not copied (in practice literals).
    LogFormat(const char* file, int line, LogLevel level, const char* format)
        : StringTextFormat(format), _file(file), _line(line), _level(level), _cancelled(false) {}

    void cancel() override { _cancelled = true; }
    void finalize() override;
    void write(const lumo::text::FastString<char>& piece) override;

private:
    const char* _file;
    int _line;
    LogLevel _level;
    std::string _stream;
    bool _cancelled;
};

// The path from the first "src" on (any case), or all of it: what log lines report.
const char* reportedPath(const char* file);

}  // namespace debug
}  // namespace lumo
