/*
 * Parses and formats the small texts that metadata values travel in. Numeric text goes through
 * `leadingInteger` into `parseRational`, `rationalNumber` turns the parsed parts into a double,
 * and `rationalToDecimal` prints that through `formatDecimal`. The functions share no state, and
 * malformed numbers come out as 0 instead of an error.
 */
#include "metadata/MetaDataText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace lumo::metadata {

std::string joinComponents(std::vector<std::string>& components, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += components[i];
    }
    components.clear();
    return joined;
}

std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Testing `start` against the size drops a trailing empty piece: "a,,b," gives "a", "" and
    // "b".
    while (start < text.size()) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string formatDecimal(int precision, bool withPlus, double x) {
    char buffer[99];
    // The sign is chosen from `x` before rounding, so 0.001 with two decimals prints as "+0.00".
    // Output longer than 98 characters is cut by snprintf.
    std::snprintf(buffer, sizeof buffer, withPlus && x > 0 ? "+%.*lf" : "%.*lf", precision, x);
    return buffer;
}

int32_t leadingInteger(const std::string& text) {
    // strtoll itself saturates on overflow, so even an endless run of digits arrives here as a
    // value that the clamps below handle.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return int32_t(value);
}

ParsedRational parseRational(const std::string& text) {
    ParsedRational r;
    if (text.empty()) {
        return r;
    }
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        r.value = std::strtod(text.c_str(), nullptr);
        return r;
    }
    r.numerator = leadingInteger(text.substr(0, slash));
    r.denominator = uint32_t(leadingInteger(text.substr(slash + 1)));
    if (r.denominator != 0 && uint32_t(r.numerator) % r.denominator == 0) {
        r.numerator = int32_t(int64_t(r.numerator) / int64_t(r.denominator));
        r.denominator = 1;
    }
    return r;
}

double rationalNumber(const std::string& text) {
    const ParsedRational r = parseRational(text);
    // A text without "/" leaves the denominator 0 and returns its parsed value; "5/0" also ends
    // there and gives 0.
    if (r.denominator != 0 && r.value == 0.0) {
        return double(r.numerator) / double(r.denominator);
    }
    return r.value;
}

std::string rationalToDecimal(const std::string& text, int precision, bool withPlus) {
    if (text.empty()) {
        return std::string();
    }
    return formatDecimal(precision, withPlus, rationalNumber(text));
}

}  // namespace lumo::metadata
