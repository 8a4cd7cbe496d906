/*
 * Collects the text of log messages in memory by registering itself with the logger for its own
 * lifetime, so it has to exist before the call whose messages are looked for.
 */
#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/debug/Logger.h"

namespace lumo::imgio::test {

/// The log lines written while it lives.
class LogLines : public lumo::debug::ILogWriter {
public:
    LogLines() { lumo::debug::Logger::instance().registerWriter(this); }
    ~LogLines() override { lumo::debug::Logger::instance().unregisterWriter(this); }
    void write(const char*, int, lumo::debug::LogLevel, const char* text) override {
        lines.emplace_back(text);
    }
    // Finds part anywhere inside a single line; text that spans two lines is not found.
    bool has(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace lumo::imgio::test
