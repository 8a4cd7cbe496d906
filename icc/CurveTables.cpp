/*
 * Turns profile curves into lookup tables and reads values from such tables. Input curves become
 * 256 floats in 0..1. Output curves become 16-bit tables of the inverse curve, computed directly
 * for identity and gamma curves and otherwise searched entry by entry: buildInverseCurveTable
 * calls invertCurveValue, which probes the forward table through evaluateAt. Parametric curves are
 * sampled by evaluateParametricCurve for both directions.
 */
#include "icc/CurveTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {
namespace icc {

namespace {

constexpr uint32_t kInputSamples = 256;
// Must stay one more than the divisor 4095.0 in buildOutputCurveTable, so that the last sample
// lands on 1.
constexpr uint32_t kGammaSamples = 4096;

// A 16-bit value from a real one, clamped to the nearer bound (a NaN counts as 0).
uint16_t toUint16(double value) {
    // The negated test also catches a NaN, which compares false with everything and must not reach
    // the cast.
    if (!(value > 0.0)) {
        return 0;
    }
    return value >= 65535.0 ? 65535 : uint16_t(value);
}

// The curve at the 16-bit input x, interpolated in integers as the inverse search needs it.
int64_t evaluateAt(int64_t x, const uint16_t* table, uint32_t entries) {
    // Counts in steps of 1/65535 of a table interval. With 256 entries, x = 100 gives c = 25500,
    // so lo = 0, hi = 1 and rest = 25500; entries of 0 and 257 then yield 25500 * 257 / 65535 =
    // 100. On an exact entry rest is 0 and lo equals hi.
    const int64_t c = x * (entries - 1);
    const int64_t lo = c / 65535;
    const int64_t hi = (c + 65534) / 65535;
    const int64_t rest = c % 65535;
    return ((rest * table[hi] + (65535 - rest) * table[lo]) / 65535) & 0xFFFF;
}

}  // namespace

void evaluateParametricCurve(float (&output)[256], const float (&parameters)[7],
                             uint32_t functionType) {
    const double g = parameters[0];
    const float a = parameters[1];
    const float b = parameters[2];
    const float c = parameters[3];
    const float d = parameters[4];
    const float e = parameters[5];
    const float f = parameters[6];
    // The x at which a * x + b reaches zero: a = 0.5 and b = -0.25 give 0.5. For a positive a the
    // base is negative below it, where a fractional power would be NaN. With a = 0 minus infinity
    // selects the power branch for every x.
    const float ratio = a != 0.0f ? -b / a : -std::numeric_limits<float>::infinity();
    for (uint32_t i = 0; i < kInputSamples; ++i) {
        const float x = float(i) / 255.0f;
        double y = 0.0;
        switch (functionType) {
            case 0:
                y = std::pow(double(x), g);
                break;
            case 1:
                y = x >= ratio ? std::pow(double(a * x + b), g) : 0.0;
                break;
            case 2:
                y = x >= ratio ? std::pow(double(a * x + b), g) + c : c;
                break;
            case 3:
                y = x >= d ? std::pow(double(a * x + b), g) : c * x;
                break;
            // Type 4 and any higher number share this form, the only one with separate offsets for
            // the power part and the linear part.
            default:
                y = x >= d ? std::pow(double(a * x + b), g) + e : c * x + f;
                break;
        }
        output[i] = float(y);
    }
}

std::vector<float> buildInputCurveTable(const ProfileCurve& curve) {
    std::vector<float> table(kInputSamples);
    // The kind has to be tested before the count: for a parametric curve count holds the function
    // type, not a number of entries.
    if (curve.kind == signature("para")) {
        float values[kInputSamples];
        evaluateParametricCurve(values, curve.parameters, curve.count);
        std::copy(values, values + kInputSamples, table.begin());
    } else if (curve.count == 0) {
        for (uint32_t i = 0; i < kInputSamples; ++i) {
            table[i] = float(i) / 255.0f;
        }
    } else if (curve.count == 1) {
        // A single entry is a gamma in steps of 1/256: 563 stands for 563 / 256, about 2.2.
        const double gamma = curve.entries[0] / 256.0;
        for (uint32_t i = 0; i < kInputSamples; ++i) {
            table[i] = float(std::pow(i / 255.0, gamma));
        }
    } else {
        const uint32_t n = curve.count;
        for (uint32_t i = 0; i < kInputSamples; ++i) {
            // Position among the entries: with n = 3, i = 51 gives 0.2 * 2 = 0.4, so entry 0
            // weighs 0.6 and entry 1 weighs 0.4. On a whole position lo equals hi, w is 0 and the
            // entry counts in full.
            const double x = (i / 255.0) * (n - 1);
            const double lo = std::floor(x);
            const double hi = std::ceil(x);
            const double w = hi - x;
            table[i] = float(
                (w * curve.entries[size_t(lo)] + (1.0 - w) * curve.entries[size_t(hi)]) / 65535.0);
        }
    }
    // An overshooting curve saturates at the bound it passes.
    for (float& value : table) {
        value = clampUnit(value);
    }
    return table;
}

std::vector<uint16_t> buildOutputCurveTable(const ProfileCurve& curve) {
    if (curve.kind == signature("para")) {
        float values[kInputSamples];
        evaluateParametricCurve(values, curve.parameters, curve.count);
        uint16_t forward[kInputSamples];
        for (uint32_t i = 0; i < kInputSamples; ++i) {
            // The samples are not clamped beforehand; toUint16 saturates those outside 0..1.
            forward[i] = toUint16(std::trunc(double(values[i]) * 65535.0));
        }
        return buildInverseCurveTable(forward, kInputSamples, kInputSamples);
    }
    if (curve.count <= 1) {
        std::vector<uint16_t> table(kGammaSamples);
        // Inverts the gamma through its reciprocal: an entry of 512 means gamma 2 and gives the
        // exponent 0.5. Without an entry the exponent 1 keeps the identity.
        const double inverseGamma = curve.count == 1 ? 256.0 / curve.entries[0] : 1.0;
        for (uint32_t i = 0; i < kGammaSamples; ++i) {
            table[i] = toUint16(std::floor(std::pow(i / 4095.0, inverseGamma) * 65535.0 + 0.5));
        }
        return table;
    }
    // Never shorter than 256 entries: a 17-entry curve gets 256, a 1024-entry curve keeps 1024.
    return buildInverseCurveTable(curve.entries.data(), curve.count,
                                  std::max(curve.count, kInputSamples));
}

// Spreads length values evenly over 0..65535 and inverts each; length 256 gives steps of 257. Both
// length and entries must be at least 2, as each less one is a divisor.
std::vector<uint16_t> buildInverseCurveTable(const uint16_t* table, uint32_t entries,
                                             uint32_t length) {
    std::vector<uint16_t> inverse(length);
    for (uint32_t i = 0; i < length; ++i) {
        const uint16_t value = uint16_t(std::floor(i * 65535.0 / (length - 1) + 0.5));
        inverse[i] = invertCurveValue(value, table, entries);
    }
    return inverse;
}

// Finds the 16-bit input at which the curve takes the given value, by bisection and, without an
// exact hit, by solving one table segment. The bisection goes right whenever a probe is too low,
// so it expects a table that does not fall.
uint16_t invertCurveValue(uint16_t value, const uint16_t* table, uint32_t entries) {
    const int64_t n = entries;
    const int64_t v = value;
    int64_t zeros = 0;
    // Stops before the last entry, so a table of zeros alone counts n - 1.
    while (zeros < n - 1 && table[zeros] == 0) {
        ++zeros;
    }
    if (zeros == 0 && v == 0) {
        return 0;
    }
    int64_t full = 0;
    while (full < n - 1 && table[n - 1 - full] == 0xFFFF) {
        ++full;
    }
    // The bounds are one above the inputs they stand for: 1..65536 means 0..65535, and a probe x
    // evaluates x - 1.
    int64_t l = 1;
    int64_t r = 65536;
    // One zero at the start or one 0xFFFF at the end is an ordinary end point; only two or more
    // make a flat part.
    if (zeros > 1 || full >= 2) {
        // A flat start or end: answer inside the flat part at once, search only the rest.
        if (v == 0) {
            return 0;
        }
        const uint16_t at = table[int64_t(double(v) / 65535.0 * (n - 1))];
        if (at == 0) {
            return 0;
        }
        if (at == 0xFFFF) {
            return 0xFFFF;
        }
        // Narrows the search to the rising part. Of 256 entries, 11 leading zeros give below =
        // 65535 * 10 / 255 = 2570 and l = 2569; 6 full ones give above = 65535 * 249 / 255 =
        // 63993. Without leading zeros below is negative and l stays 1.
        const int64_t below = 65535 * (zeros - 1) / (n - 1);
        const int64_t above = 65535 * (n - 1 - full) / (n - 1);
        l = below >= 2 ? below - 1 : 1;
        r = above <= 65535 ? above + 1 : 65536;
    }
    int64_t x = 0;
    while (l < r) {
        x = (l + r) / 2;
        const int64_t f = evaluateAt(x - 1, table, entries);
        // On a level stretch this returns whichever matching input is probed first.
        if (f == v) {
            return uint16_t(x - 1);
        }
        if (f > v) {
            r = x - 1;
        } else {
            l = x + 1;
        }
    }
    // No exact hit: solve the table segment around the last probe for the value.
    const double position = double(x - 1) / 65535.0 * (n - 1);
    // The clamps matter when the loop never ran: entries 5, 65535, 65535 with v = 100 make l and r
    // both 1, so x stays 0 and position falls just below zero.
    const int64_t a = std::clamp<int64_t>(int64_t(std::floor(position)), 0, n - 1);
    const int64_t b = std::clamp<int64_t>(int64_t(std::ceil(position)), 0, n - 1);
    const uint16_t nearest = uint16_t(std::clamp<int64_t>(x, 0, 65535));
    // The probe sits on a table entry, so there is no segment to solve.
    if (a == b) {
        return nearest;
    }
    const double xa = a * 65535.0 / (n - 1);
    const double xb = b * 65535.0 / (n - 1);
    const double slope = (double(table[b]) - double(table[a])) / (xb - xa);
    // Dividing by a slope near zero could throw the solution far outside the segment, so the probe
    // itself is the answer.
    if (std::fabs(slope) < 0.01) {
        return nearest;
    }
    // With entries 0 and 514 at inputs 0 and 257 the slope is 2; v = 101 solves to 50.5, which
    // rounds to 51.
    const double solved = xa + (v - double(table[a])) / slope;
    if (solved < 0.0) {
        return 0;
    }
    if (solved >= 65535.0) {
        return 0xFFFF;
    }
    return uint16_t(std::floor(solved + 0.5));
}

// The clamped x keeps both indices within the table; w is the weight of the lower entry.
float interpolateTable(const float* table, uint32_t entries, float x) {
    const float position = float(entries - 1) * clampUnit(x);
    const float lo = std::floor(position);
    const float hi = std::ceil(position);
    const float w = hi - position;
    return w * table[uint32_t(lo)] + (1.0f - w) * table[uint32_t(hi)];
}

float interpolateTable16(const uint16_t* table, uint64_t entries, float x) {
    // Kept in double, since a float cannot hold every position of a very long table exactly.
    const double position = double(entries - 1) * clampUnit(x);
    const double lo = std::floor(position);
    const double hi = std::ceil(position);
    const double w = hi - position;
    const double value = w * table[uint64_t(lo)] + (1.0 - w) * table[uint64_t(hi)];
    // The factor is 1 / 65535, which brings the 16-bit value back to 0..1.
    return float(value * 1.5259021896696422e-05);
}

}  // namespace icc
}  // namespace lumo
