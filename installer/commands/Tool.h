#pragma once

#include <string>
#include <vector>

namespace orvane::installer {

// What one run of a tool gave.
struct ToolRun {
    bool started = false;
    int status = -1;     // the exit status; -1 when it did not exit normally
    std::string output;  // its standard output, at most `outputLimit` bytes
    std::string error;   // its standard error (at most 4 KiB), or why it could not start
    bool succeeded() const { return started && status == 0; }
};

// Starts `tool` with `arguments` as its argument vector (never through a shell), waits for its
// end and keeps the start of its output. Both streams are read to their end.
ToolRun runTool(const std::string& tool, const std::vector<std::string>& arguments,
                std::size_t outputLimit = 4095);

}  // namespace orvane::installer
