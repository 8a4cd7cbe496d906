/*
 * Converts floats to text and back so that a finite value survives the round trip, with floatText
 * checking its short form through parseFloat.
 */
#include "filtermodule/ParameterTraits.h"

#include <cfloat>
#include <charconv>

#include "common/libs/stdlib/text/convert.h"

namespace lumo::filtermodule {

namespace {

String generalText(float value, int precision) {
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                                 std::chars_format::general, precision);
    return String(buffer, static_cast<size_t>(r.ptr - buffer), lumo::text::MrmCopy);
}

}  // namespace

String floatText(float value) {
    const String shortText = generalText(value, 6);
    // Six digits suffice for 0.1, but 16777216 becomes 1.67772e+07 and needs nine. A NaN never
    // equals itself, hence the separate test.
    if (!std::isfinite(value) || parseFloat(shortText) == value) {
        return shortText;
    }
    return generalText(value, 9);
}

float parseFloat(const String& text) {
    const double d = lumo::text::strtod(text, lumo::text::LsCLocale);
    if (std::isfinite(d)) {
        // 1e39 is clamped to FLT_MAX; infinities and NaN bypass the clamps.
        if (d > FLT_MAX) {
            return FLT_MAX;
        }
        if (d < -FLT_MAX) {
            return -FLT_MAX;
        }
    }
    return static_cast<float>(d);
}

}  // namespace lumo::filtermodule
