#pragma once

#include <string>
#include <vector>

namespace orvane::installer {

// Splits UTF-8 text at every line-break character (line feed, carriage return, vertical tab,
// form feed, next line, line and paragraph separators); "\r\n" gives an empty line between.
std::vector<std::string> splitLines(const std::string& text);

// Splits at every occurrence of `separator` (a text without one gives one piece).
std::vector<std::string> splitAt(const std::string& text, const std::string& separator);

// The whole file as bytes; false when it cannot be read.
bool readFile(const std::string& path, std::string* content);

}  // namespace orvane::installer
