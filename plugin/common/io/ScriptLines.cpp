/*
 * Checks a script line and splits it at its brackets into an upper-case keyword and an argument
 * text. The three functions keep no state and do not call one another, so the splitting ones do
 * not require a validated line.
 */
#include "plugin/common/io/ScriptLines.h"

#include <string>

#include "eos/src/Core/TextCase.h"

namespace lumo::plugin_common::scripting {

namespace {

using String = text::FastString<char>;

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

bool startsWithLetter(const std::string& line) {
    return !line.empty() &&
           ((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z'));
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool isValidCommandLine(const String& line) {
    const std::string text = plain(line);
    if (text.empty()) {
        return true;
    }
    if (startsWithLetter(text)) {
        // Only the presence of both brackets counts: "a)(" passes, although its arguments come out
        // empty.
        return text.find('(') != std::string::npos && text.find(')') != std::string::npos;
    }
    return text.compare(0, 2, "//") == 0;
}

String commandKeyword(const String& line) {
    const std::string text = plain(line);
    if (!startsWithLetter(text)) {
        return String();
    }
    // Without a "(" the search gives npos, and the whole line becomes the keyword.
    return eos::upperCaseUtf8(String(trimmed(text.substr(0, text.find('(')))));
}

String commandArguments(const String& line) {
    const std::string text = plain(line);
    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return String();
    }
    // Taking the last ")" keeps nested brackets: "f(a(1), b)" gives "a(1), b".
    return String(trimmed(text.substr(open + 1, close - open - 1)));
}

}  // namespace lumo::plugin_common::scripting
