#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/debug/Logger.h"

// A log writer that any thread may write to while the test reads it, and that lets the test
// wait for a line: the log is how some steps of a shutdown become visible.
class LogWatch : public lumo::debug::ILogWriter {
public:
    LogWatch() { lumo::debug::registerLogWriter(this); }
    ~LogWatch() override { lumo::debug::unregisterLogWriter(this); }

    void write(const char*, int, lumo::debug::LogLevel level, const char* text) override {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back({level, text});
        _written.notify_all();
    }

    // Lines containing `part`, of any level or of `level` only.
    int count(const std::string& part, int level = -1) {
        std::lock_guard<std::mutex> lock(_mutex);
        return countUnlocked(part, level);
    }

    // True once a line containing `part` was written; false after ten seconds.
    bool awaitLine(const std::string& part) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _written.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return countUnlocked(part) > 0; });
    }

private:
    struct Line {
        lumo::debug::LogLevel level;
        std::string text;
    };

    int countUnlocked(const std::string& part, int level = -1) const {
        int n = 0;
        for (const Line& line : _lines) {
            n += (level < 0 || line.level == level) && line.text.find(part) != std::string::npos;
        }
        return n;
    }

    std::mutex _mutex;
    std::condition_variable _written;
    std::vector<Line> _lines;
};
