/*
 * Registers itself as a log writer for as long as it lives and keeps the lines in order for a test
 * to inspect.
 */
#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/debug/Logger.h"

// A writer that keeps every line it receives while it is registered.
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
        // File and text are copied into strings, so a line remains valid after the call.
        lines.push_back(Line{file, line, level, text});
    }

    std::vector<Line> lines;
};
