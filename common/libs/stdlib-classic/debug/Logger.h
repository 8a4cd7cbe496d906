#pragma once

#include <list>

#include "common/libs/stdlib-classic/debug/ILogWriter.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"

namespace lumo {
namespace debug {

// The process's list of log writers and its minimum level.
class Logger {
public:
    static Logger& instance();
    // Installs a fresh instance (no writers, level 0).
    static void initialize();

    void registerWriter(ILogWriter* writer);
    // Removes the first registration of the writer; an absent one is ignored.
    void unregisterWriter(ILogWriter* writer);
    // Hands the line to every writer whose minimum level it reaches.
    void log(const char* file, int line, LogLevel level, const char* text);

    void setMinLevel(LogLevel level) { _minLevel = level; }
    LogLevel minLevel() const { return static_cast<LogLevel>(_minLevel); }

private:
    Logger();

    volatile int _minLevel;
    std::list<ILogWriter*> _writers;
    thread::Mutex _mutex;
};

}  // namespace debug
}  // namespace lumo
