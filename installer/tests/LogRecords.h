#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace orvane::installer::testing {

// The lines of a log file.
inline std::vector<std::string> logLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The part of a record before its time: `<class name="C" function="F" variable="V" type="T"
// value="X"`.
inline std::string recordOf(const std::string& c, const std::string& f, const std::string& v,
                            const std::string& t, const std::string& x) {
    return "<class name=\"" + c + "\" function=\"" + f + "\" variable=\"" + v + "\" type=\"" + t +
           "\" value=\"" + x + "\"";
}

// True when some line of the log starts with the record.
inline bool hasRecord(const std::vector<std::string>& lines, const std::string& record) {
    for (const std::string& line : lines) {
        if (line.rfind(record, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace orvane::installer::testing
