#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::eos {

// UTF-8 upper case, code point by code point, by the framework's case table.
text::FastString<char> upperCaseUtf8(const text::FastString<char>& text);

}  // namespace lumo::eos
