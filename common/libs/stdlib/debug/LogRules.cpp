#include "common/libs/stdlib/debug/LogRules.h"

#include <cstring>

namespace {

const char* const kTrimmed = " \t\r\n";

bool matches(const std::string& pattern, const char* name) {
    if (name[0] == '$') {
        return pattern == name;
    }
    if (!pattern.empty() && pattern.back() == '*') {
        return strncmp(name, pattern.data(), pattern.size() - 1) == 0;
    }
    return pattern == name;
}

}  // namespace

std::vector<LogRule> parseLogRules(const std::string& text) {
    std::vector<LogRule> rules;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find_first_of("\r\n", begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        const size_t first = text.find_first_not_of(kTrimmed, begin);
        if (first != std::string::npos && first < end) {
            const size_t last = text.find_last_not_of(kTrimmed, end - 1);
            const std::string line = text.substr(first, last + 1 - first);
            if (line[0] == '!') {
                rules.push_back(LogRule{false, line.substr(1)});
            } else if (line[0] != '#') {
                rules.push_back(LogRule{true, line});
            }
        }
        begin = end + 1;
    }
    return rules;
}

bool logRulesEnable(const std::vector<LogRule>& rules, const char* name) {
    if (!name) {
        return false;
    }
    bool enabled = false;
    for (const LogRule& rule : rules) {
        if (matches(rule.pattern, name)) {
            enabled = rule.on;
        }
    }
    return enabled;
}
