#include "common/libs/stdlib/debug/Logger.h"

#include <algorithm>

namespace lumo {
namespace debug {

Logger& Logger::instance() {
    static Logger* const s_logger = new Logger();
    return *s_logger;
}

void Logger::registerWriter(ILogWriter* writer) {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    _writers.push_back(writer);
}

void Logger::unregisterWriter(ILogWriter* writer) {
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    const auto it = std::find(_writers.begin(), _writers.end(), writer);
    if (it != _writers.end()) {
        _writers.erase(it);
    }
}

void Logger::log(const char* file, int line, LogLevel level, const char* text) {
    if (level < minLevel()) {
        return;
    }
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    for (ILogWriter* writer : _writers) {
        writer->write(file, line, level, text);
    }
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

void log(const char* file, int line, LogLevel level, const char* text) {
    Logger::instance().log(file, line, level, text);
}

}  // namespace debug
}  // namespace lumo
