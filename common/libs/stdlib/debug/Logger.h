#pragma once

#include <atomic>
#include <vector>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo {
namespace debug {

// The process-wide log. Lines are handed to every registered writer on the
// calling thread, under one mutex, before `log` returns.
class Logger {
public:
    // Created by the first call, never destroyed.
    static Logger& instance();

    // Appends the writer (not owned); a writer registered twice gets every line twice.
    void registerWriter(ILogWriter* writer);
    // Removes the first entry of the writer; an unknown writer is ignored.
    void unregisterWriter(ILogWriter* writer);

    void log(const char* file, int line, LogLevel level, const char* text);

    void setMinLevel(LogLevel level) { _minLevel.store(level, std::memory_order_relaxed); }
    LogLevel minLevel() const {
        return static_cast<LogLevel>(_minLevel.load(std::memory_order_relaxed));
    }

private:
    Logger() : _minLevel(0) {}

    std::atomic<int> _minLevel;
    std::vector<ILogWriter*> _writers;
    lumo::thread::Mutex _mutex;
};

void registerLogWriter(ILogWriter* writer);
void unregisterLogWriter(ILogWriter* writer);
void setLogMinLevel(LogLevel level);
LogLevel getLogLevel();

}  // namespace debug
}  // namespace lumo
