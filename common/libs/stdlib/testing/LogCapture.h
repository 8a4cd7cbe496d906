#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/debug/Logger.h"

// A writer that keeps every line it receives while it is registered. Any thread may write to
// it; `count`, `contains` and `awaitLine` may be called while others write, `lines` only once
// the writing threads are done.
class LogCapture : public lumo::debug::ILogWriter {
public:
    struct Line {
        std::string file;
        int line;
        lumo::debug::LogLevel level;
        std::string text;
    };

    LogCapture() { lumo::debug::registerLogWriter(this); }
    ~LogCapture() override { lumo::debug::unregisterLogWriter(this); }

    void write(const char* file, int line, lumo::debug::LogLevel level, const char* text) override {
        std::lock_guard<std::mutex> lock(_mutex);
        lines.push_back(Line{file, line, level, text});
        _written.notify_all();
    }

    // Lines containing `part`, of any level or of `level` only.
    int count(const std::string& part, int level = -1) {
        std::lock_guard<std::mutex> lock(_mutex);
        return countUnlocked(part, level, level);
    }

    // Whether a line of at least `minimum` contains `part`.
    bool contains(const std::string& part, lumo::debug::LogLevel minimum = lumo::debug::TRACE) {
        std::lock_guard<std::mutex> lock(_mutex);
        return countUnlocked(part, minimum, -1) > 0;
    }

    // The texts of the lines of `level`, in the order written.
    std::vector<std::string> texts(lumo::debug::LogLevel level) {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> out;
        for (const Line& line : lines) {
            if (line.level == level) {
                out.push_back(line.text);
            }
        }
        return out;
    }

    // True once a line containing `part` was written; false after ten seconds.
    bool awaitLine(const std::string& part) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _written.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return countUnlocked(part, -1, -1) > 0; });
    }

    std::vector<Line> lines;

private:
    // Lines containing `part` with a level from `lowest` to `highest`; -1 leaves them open.
    int countUnlocked(const std::string& part, int lowest, int highest) const {
        int n = 0;
        for (const Line& line : lines) {
            const bool inRange =
                (lowest < 0 || line.level >= lowest) && (highest < 0 || line.level <= highest);
            n += inRange && line.text.find(part) != std::string::npos;
        }
        return n;
    }

    std::mutex _mutex;
    std::condition_variable _written;
};
