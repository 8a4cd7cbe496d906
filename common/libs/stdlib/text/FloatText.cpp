#include "common/libs/stdlib/text/FloatText.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "common/libs/stdlib/text/convert.h"

namespace lumo::text {

namespace {

FastString<char> generalText(float value, int precision) {
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                                 std::chars_format::general, precision);
    return FastString<char>(buffer, static_cast<size_t>(r.ptr - buffer), MrmCopy);
}

}  // namespace

FastString<char> floatText(float value) {
    const FastString<char> shortText = generalText(value, 6);
    if (!std::isfinite(value) || parseFloat(shortText) == value) {
        return shortText;
    }
    return generalText(value, 9);
}

float parseFloat(const FastString<char>& text) {
    const double d = strtod(text, LsCLocale);
    if (std::isfinite(d)) {
        if (d > FLT_MAX) {
            return FLT_MAX;
        }
        if (d < -FLT_MAX) {
            return -FLT_MAX;
        }
    }
    return static_cast<float>(d);
}

}  // namespace lumo::text
