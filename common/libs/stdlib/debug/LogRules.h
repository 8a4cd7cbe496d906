#pragma once

#include <string>
#include <vector>

// The channel rules of the developer trace log's settings file, in file order.
struct LogRule {
    bool on;
    std::string pattern;
};

// One rule per line; lines split at every carriage return and line feed, trimmed of blanks,
// tabs and line ends; empty lines and lines starting with "#" are skipped; "!pattern" switches
// off.
std::vector<LogRule> parseLogRules(const std::string& text);

// The `on` of the last rule that matches `name`, false when none does. A name starting with "$"
// (an option) matches only its exact pattern; any other name matches an equal pattern or a
// pattern "prefix*" that it starts with.
bool logRulesEnable(const std::vector<LogRule>& rules, const char* name);
