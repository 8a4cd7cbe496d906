#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common::scripting {

// Whether a script line is a command or a comment: an empty line is; a line led by an ASCII
// letter is when it holds a "(" and a ")"; any other line only when it starts with "//".
bool isValidCommandLine(const text::FastString<char>& line);
// The text of a letter-led line before its first "(", blanks and tabs trimmed, upper case;
// empty for other lines.
text::FastString<char> commandKeyword(const text::FastString<char>& line);
// The text between the first "(" and the last ")", blanks and tabs trimmed; empty without both
// in that order.
text::FastString<char> commandArguments(const text::FastString<char>& line);

}  // namespace lumo::plugin_common::scripting
