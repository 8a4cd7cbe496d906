#pragma once

#include <string>

// Small text files of the developer trace log.

// The file's bytes up to its first zero byte; empty when it cannot be read (or is 2 GB or more).
std::string readTextFile(const char* fileName);
// Creates or truncates the file (owner read and write only) and writes the text; a file that
// cannot be opened is skipped silently.
void writeTextFile(const std::string& text, const char* fileName);
