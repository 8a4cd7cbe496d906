#pragma once

#include <list>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo {
namespace text {

// The components written with dtostr and joined by ":".
template <typename T, size_t N>
FastString<char> toString(const lumo::math::GenVec<T, N>& vector, LocaleSetting setting) {
    FastString<char> result = dtostr(vector.s[0], setting);
    for (size_t i = 1; i < N; ++i) {
        result = result + ":" + dtostr(vector.s[i], setting);
    }
    LUMO_ASSERT(result != "");
    return result;
}

// The ":"-separated components in the "C" locale; missing ones are 0.
template <typename V>
V fromString(const FastString<char>& text) {
    V vector;
    const std::list<FastString<char>> pieces = split(text, FastString<char>(":", MrmStatic));
    size_t i = 0;
    for (const FastString<char>& piece : pieces) {
        if (i == sizeof(vector.s) / sizeof(vector.s[0])) {
            break;
        }
        vector.s[i++] = static_cast<decltype(+vector.s[0])>(strtod(piece, LsCLocale));
    }
    return vector;
}

}  // namespace text
}  // namespace lumo
