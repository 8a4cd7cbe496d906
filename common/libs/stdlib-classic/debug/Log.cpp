#include "common/libs/stdlib-classic/debug/Log.h"

#include "common/libs/stdlib-classic/debug/Logger.h"
#include "common/libs/stdlib-classic/text/Utf.h"

namespace lumo {
namespace debug {

namespace {

const char* shortenedPath(const char* file) {
    text::FastString<char> path(file, text::MRM_REFERENCE);
    if (!file) {
        return "";
    }
    unsigned long at = text::upcase(path).find(text::FastString<char>("SRC", text::MRM_REFERENCE));
    if (at == text::FastString<char>::npos || at > path.length()) {
        return file;
    }
    return file + at;
}

}  // namespace

LogFormat::LogFormat(const char* format, const char* file, int line, LogLevel level)
    : text::StringTextFormat(format), _file(file), _line(line), _level(level), _cancelled(false) {}

void LogFormat::cancel() {
    _cancelled = true;
}

void LogFormat::finalize() {
    if (_cancelled) {
        return;
    }
    text::StringTextFormat::finalize();
    log(_file, _line, _level, _stream.str().c_str());
}

void LogFormat::write(const text::FastString<char>& piece) {
    _stream.write(piece.data(), static_cast<std::streamsize>(piece.length()));
}

text::FormatStream logf(const char* file, int line, LogLevel level, const char* format) {
    return text::FormatStream(new LogFormat(format, shortenedPath(file), line, level));
}

void log(const char* file, int line, LogLevel level, const char* text) {
    Logger::instance().log(file, line, level, text);
}

void registerLogWriter(ILogWriter* writer) {
    Logger::instance().registerWriter(writer);
}

void unregisterLogWriter(ILogWriter* writer) {
    Logger::instance().unregisterWriter(writer);
}

void setLogMinLevel(LogLevel level) {
    Logger::instance().setMinLevel(level);
}

LogLevel getLogLevel() {
    return Logger::instance().minLevel();
}

}  // namespace debug
}  // namespace lumo
