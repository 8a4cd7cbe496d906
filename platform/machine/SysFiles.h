#pragma once

#include <string>
#include <vector>

namespace orvane::machine {

// The names in a folder without "." and "..", in byte order; empty when it cannot be read.
std::vector<std::string> listFolder(const std::string& folder);
// The first line of a small text file (as in /proc and /sys), without surrounding blanks.
std::string firstLineOf(const std::string& path);

}  // namespace orvane::machine
