#pragma once

#include "common/libs/stdlib/text/FastString.h"

// A literal wrapped without copying, as the framework wraps its own.
inline lumo::text::FastString<char> lit(const char* text) {
    return lumo::text::FastString<char>(text, lumo::text::MrmStatic);
}
