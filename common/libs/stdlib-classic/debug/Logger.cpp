#include "common/libs/stdlib-classic/debug/Logger.h"

#include <algorithm>
#include <mutex>

namespace lumo {
namespace debug {

namespace {

Logger* s_instance = nullptr;
std::once_flag s_once;

}  // namespace

Logger::Logger() : _minLevel(LOG_TRACE) {}

Logger& Logger::instance() {
    std::call_once(s_once, [] {
        if (!s_instance) {
            s_instance = new Logger;
        }
    });
    return *s_instance;
}

void Logger::initialize() {
    Logger* previous = s_instance;
    s_instance = new Logger;
    delete previous;
}

void Logger::registerWriter(ILogWriter* writer) {
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    _writers.push_back(writer);
}

void Logger::unregisterWriter(ILogWriter* writer) {
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    auto found = std::find(_writers.begin(), _writers.end(), writer);
    if (found != _writers.end()) {
        _writers.erase(found);
    }
}

void Logger::log(const char* file, int line, LogLevel level, const char* text) {
    if (level < _minLevel) {
        return;
    }
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    for (ILogWriter* writer : _writers) {
        writer->write(file, line, level, text);
    }
}

}  // namespace debug
}  // namespace lumo
