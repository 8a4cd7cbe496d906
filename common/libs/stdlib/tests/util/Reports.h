#pragma once

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"

// How many failed checks of `expression` the capture holds.
inline int countReports(const LogCapture& capture, const char* expression) {
    const std::string quoted = std::string("\"") + expression + "\"";
    int count = 0;
    for (const LogCapture::Line& line : capture.lines) {
        if (line.level == lumo::debug::CRITICAL && line.text.find("assertion failed") == 0 &&
            line.text.size() >= quoted.size() &&
            line.text.compare(line.text.size() - quoted.size(), quoted.size(), quoted) == 0) {
            ++count;
        }
    }
    return count;
}
