/*
 * Converts values to text and back through one pair of static functions per type. The primary
 * template catches types without a text form, and the specialisations forward to the text
 * library's conversions. Code that is generic over T picks the pair by naming
 * `DefaultSerializationTraits<T>`, so supporting a new type means adding a specialisation that is
 * visible before its first use.
 */
#pragma once

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/text/convertUtils.h"

namespace lumo::util {

// Text form of observable values. Types without one report that and give an empty text or a
// value-initialised T.
template <class T>
struct DefaultSerializationTraits {
    static text::FastString<char> toString(const T&) {
        LUMO_FAIL("There is no implementation!");
        return text::FastString<char>();
    }
    // Members of a class template are instantiated only when used, so T needs value-initialisation
    // only where this function is really called.
    static T fromString(const text::FastString<char>&) {
        LUMO_FAIL("There is no implementation!");
        return T();
    }
};

template <>
struct DefaultSerializationTraits<bool> {
    static text::FastString<char> toString(bool v) {
        // The literals live as long as the program, which is what MrmStatic relies on; a temporary
        // buffer must not be passed this way.
        return text::FastString<char>(v ? "true" : "false", text::MrmStatic);
    }
    static bool fromString(const text::FastString<char>& s) {
        return text::strtob(std::string(s.data(), s.length()));
    }
};

template <>
struct DefaultSerializationTraits<int> {
    static text::FastString<char> toString(int v) { return text::itostr(v, 10); }
    static int fromString(const text::FastString<char>& s) { return text::strtoi(s); }
};

// Shared by float and double. Both directions name the C locale, so the decimal separator is a
// point whatever locale the user has set, and text written under one setting reads back under
// another.
template <class F>
struct FloatSerializationTraits {
    static text::FastString<char> toString(F v) { return text::dtostr(v, text::LsCLocale); }
    static F fromString(const text::FastString<char>& s) {
        // The parsed value is narrowed to F, so for float it is rounded to the nearest
        // representable neighbour.
        return static_cast<F>(text::strtod(s, text::LsCLocale));
    }
};

template <>
struct DefaultSerializationTraits<float> : FloatSerializationTraits<float> {};
template <>
struct DefaultSerializationTraits<double> : FloatSerializationTraits<double> {};

// Text is its own serialised form: nothing is quoted or escaped, and both directions return the
// input unchanged.
template <>
struct DefaultSerializationTraits<text::FastString<char>> {
    static text::FastString<char> toString(const text::FastString<char>& v) { return v; }
    static text::FastString<char> fromString(const text::FastString<char>& s) { return s; }
};

template <>
struct DefaultSerializationTraits<math::GenVec<double, 2>> {
    static text::FastString<char> toString(const math::GenVec<double, 2>& v) {
        return text::toString(v, text::LsCLocale);
    }
    static math::GenVec<double, 2> fromString(const text::FastString<char>& s) {
        return text::fromString<math::GenVec<double, 2>>(s);
    }
};

}  // namespace lumo::util
