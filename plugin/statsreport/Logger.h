#pragma once

#include <sstream>

namespace lumo::stats_report {

// Collects streamed values as a standard output stream formats them and, when it ends,
// writes them as one line to the framework log under the given source place. Level 0 is
// INFO, 1 WARNING, 2 ERROR, 3 CRITICAL, any other INFO.
class Logger {
public:
    Logger(const char* file, int line, int level) : file(file), line(line), level(level) {}
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
    ~Logger();

    template <class T>
    Logger& operator<<(const T& value) {
        text << value;
        return *this;
    }
    Logger& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
        text << manipulator;
        return *this;
    }

private:
    const char* file;
    int line;
    int level;
    std::ostringstream text;
};

}  // namespace lumo::stats_report
