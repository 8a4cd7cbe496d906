#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Text helpers of the metadata record: components of multi-valued properties, rationals
// written as "numerator/denominator" and decimal formatting.
namespace lumo::metadata {

// The components joined with `separator` between neighbours; the list is emptied.
std::string joinComponents(std::vector<std::string>& components, const std::string& separator);

// The pieces between separators: adjacent separators give an empty piece, a trailing one
// gives none, an empty text gives no pieces.
std::vector<std::string> splitText(const std::string& text, char separator);

// `x` with `precision` decimals, with a leading "+" when `withPlus` is set and x > 0.
std::string formatDecimal(int precision, bool withPlus, double x);

struct ParsedRational {
    int32_t numerator = 0;
    uint32_t denominator = 0;
    double value = 0.0;
};

// "n/d" gives numerator and denominator (reduced to d = 1 when d divides n); a text
// without "/" gives only the value, its leading decimal number.
ParsedRational parseRational(const std::string& text);

// The rational text as a decimal number; empty for an empty text.
std::string rationalToDecimal(const std::string& text, int precision, bool withPlus);

// The number that a rational text stands for, as `rationalToDecimal` prints it.
double rationalNumber(const std::string& text);

// The leading decimal integer of a text, as C atoi but clamped to 32 bits; 0 when none.
int32_t leadingInteger(const std::string& text);

}  // namespace lumo::metadata
