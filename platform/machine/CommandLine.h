#pragma once

#include <string>
#include <vector>

namespace orvane::machine {

// Splits a command text into words at blanks, as a shell would without any of
// its expansions or operators: quotes group, a backslash takes the next
// character literally. Unbalanced quotes give no words.
std::vector<std::string> splitCommandLine(const std::string& text);

// Starts the program (searched in PATH) with these arguments and waits for it;
// true when it could be started and exited with status 0.
bool runProgram(const std::vector<std::string>& words);

// runProgram over the words of a command text.
bool runCommandLine(const std::string& text);

}  // namespace orvane::machine
