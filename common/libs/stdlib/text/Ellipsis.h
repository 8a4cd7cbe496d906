#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace text {

// The UTF-8 text of U+2026.
FastString<char> ellipsis();

// Every "..." from the left replaced by the ellipsis character.
FastString<char> normalizeEllipsis(const FastString<char>& text);

}  // namespace text
}  // namespace lumo
