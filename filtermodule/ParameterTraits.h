#pragma once

#include <cmath>
#include <cstddef>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/text/FloatText.h"
#include "common/libs/stdlib/util/SerializationTraits.h"

namespace lumo::filtermodule {

typedef lumo::text::FastString<char> String;

using lumo::text::floatText;
using lumo::text::parseFloat;

// The text form of parameter values. Unlike plain observable values, parameters never store a
// number that is not finite, and numbers are written with every digit they need.
template <class T>
struct ParameterTraits : lumo::util::DefaultSerializationTraits<T> {};

template <>
struct ParameterTraits<float> {
    static String toString(float v) { return floatText(v); }
    static float fromString(const String& s) { return parseFloat(s); }
    static bool storable(float v) { return std::isfinite(v); }
};

// Components joined by ":"; missing pieces read as 0, surplus pieces are ignored.
template <size_t N>
struct ParameterTraits<lumo::math::GenVec<float, N>> {
    typedef lumo::math::GenVec<float, N> Vec;
    static String toString(const Vec& v) {
        String text = floatText(v.s[0]);
        for (size_t i = 1; i < N; ++i) {
            text = text + ":" + floatText(v.s[i]);
        }
        return text;
    }
    static Vec fromString(const String& s) {
        Vec v;
        size_t i = 0;
        for (const String& piece : lumo::text::split(s, String(":", lumo::text::MrmStatic))) {
            if (i == N) {
                break;
            }
            v.s[i++] = parseFloat(piece);
        }
        return v;
    }
    static bool storable(const Vec& v) {
        for (size_t i = 0; i < N; ++i) {
            if (!std::isfinite(v.s[i])) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace lumo::filtermodule
