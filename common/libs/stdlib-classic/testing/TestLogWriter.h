/*
 * Records log lines for tests. An object registers itself on construction and unregisters on
 * destruction, so a local one sees what is logged during its scope.
 */
#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib-classic/debug/Log.h"

// Collects the lines that reach it while registered.
class CollectingLogWriter : public lumo::debug::ILogWriter {
public:
    struct Line {
        std::string file;
        int line;
        lumo::debug::LogLevel level;
        std::string text;
    };

    CollectingLogWriter() { lumo::debug::registerLogWriter(this); }
    ~CollectingLogWriter() override { lumo::debug::unregisterLogWriter(this); }

    void write(const char* file, int line, lumo::debug::LogLevel level, const char* text) override {
        lines.push_back(Line{file, line, level, text});
    }

    // The match is case-sensitive and within a single line; an empty part matches as soon as one
    // line was collected.
    bool contains(const std::string& part) const {
        for (const Line& l : lines) {
            if (l.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<Line> lines;
};
