/*
 * Expands short lists of measured rows into full 256-entry float tables. Each accessor hands its
 * rows to one shared interpolator, the D7000 rows being multiplied by a factor first, and keeps
 * the result in a function-local static, so a table is built once, on the first call, even with
 * concurrent callers. The interpolator works in a fixed order: secants, slopes, slope limiting,
 * sampling, then pinning the rows and removing dips.
 */
#include "plugin/kelda/src/common4allHosts/backend/ResponseTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumo::kelda {

namespace {

struct Row {
    int index;
    double value;
};

// Fritsch-Carlson monotone cubic Hermite interpolation through the rows (ascending indices,
// non-decreasing values, the first at 0 and the last at 255).
ResponseTable interpolate(const std::vector<Row>& rows) {
    // At least two rows are needed, as n - 1 and n - 2 are used unchecked. Indices must rise
    // strictly, because their differences are divisors, and stay within 0..255, because they index
    // the table directly.
    const size_t n = rows.size();
    std::vector<double> secant(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) {
        secant[k] = (rows[k + 1].value - rows[k].value) / (rows[k + 1].index - rows[k].index);
    }
    std::vector<double> slope(n);
    // An end row touches a single segment, so it takes that segment's secant as its slope.
    slope[0] = secant[0];
    slope[n - 1] = secant[n - 2];
    for (size_t k = 1; k + 1 < n; ++k) {
        // The slope is the mean of the neighbouring secants, or flat where they change sign or one
        // is zero. For row 1 of the 5DII list the secants are 0.0068118 and 0.0036523, giving
        // 0.00523205.
        slope[k] = secant[k - 1] * secant[k] <= 0.0 ? 0.0 : 0.5 * (secant[k - 1] + secant[k]);
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        if (secant[k] == 0.0) {
            // Between two equal values any nonzero end slope would make the cubic leave that
            // value, so both are cleared; the next segment then starts from the cleared slope.
            slope[k] = slope[k + 1] = 0.0;
            continue;
        }
        const double a = slope[k] / secant[k];
        const double b = slope[k + 1] / secant[k];
        const double r = a * a + b * b;
        // Slopes measured in units of the secant are kept within a circle of radius 3, which keeps
        // the cubic monotone. With a = 3 and b = 4, r is 25 and t is 0.6, so they become 1.8 and
        // 2.4. The next segment can only shrink the shared slope further, so this segment stays
        // within its limit.
        if (r > 9.0) {
            const double t = 3.0 / std::sqrt(r);
            slope[k] = t * a * secant[k];
            slope[k + 1] = t * b * secant[k];
        }
    }
    ResponseTable table{};
    for (size_t k = 0; k + 1 < n; ++k) {
        const double h = rows[k + 1].index - rows[k].index;
        // Both ends are included, so an inner row is written by two segments, which agree there
        // apart from rounding; the inclusive end is what fills index 255.
        for (int i = rows[k].index; i <= rows[k + 1].index; ++i) {
            const double t = (i - rows[k].index) / h;
            const double t2 = t * t, t3 = t2 * t;
            const double v = (2 * t3 - 3 * t2 + 1) * rows[k].value +
                             (t3 - 2 * t2 + t) * h * slope[k] +
                             (-2 * t3 + 3 * t2) * rows[k + 1].value + (t3 - t2) * h * slope[k + 1];
            table[size_t(i)] = float(v);
        }
    }
    // Exactly the measured rows, and never falling between them.
    for (const Row& row : rows) {
        table[size_t(row.index)] = float(row.value);
    }
    // A running maximum lifts any entry that rounding left below its predecessor. It has to follow
    // the pinning, which could otherwise open a new dip beside a row.
    for (size_t i = 1; i < table.size(); ++i) {
        table[i] = std::max(table[i], table[i - 1]);
    }
    return table;
}

// Works on its own copy of the rows and changes the values alone. A positive factor keeps them
// non-decreasing, as the interpolator requires.
std::vector<Row> scaled(std::vector<Row> rows, double factor) {
    for (Row& row : rows) {
        row.value *= factor;
    }
    return rows;
}

}  // namespace

const ResponseTable& responseTable5DII() {
    static const ResponseTable table = interpolate({{0, 0.0},
                                                    {1, 0.0068118},
                                                    {2, 0.0104641},
                                                    {8, 0.0253473},
                                                    {16, 0.0381309},
                                                    {32, 0.0584778},
                                                    {64, 0.0954047},
                                                    {96, 0.1337683},
                                                    {128, 0.18},
                                                    {160, 0.2374222},
                                                    {192, 0.3209792},
                                                    {224, 0.4605127},
                                                    {240, 0.608776},
                                                    {248, 0.720528},
                                                    {254, 0.8261379},
                                                    {255, 0.8576165}});
    return table;
}

const ResponseTable& responseTableD90() {
    // The last step shows the limiter at work. The secants around index 254 are about 0.01366 and
    // 0.000265, so their mean is some 26 times the final secant, and the slope there is cut to
    // about 0.0008, three times that secant.
    static const ResponseTable table = interpolate({{0, 0.0},
                                                    {1, 0.00664509},
                                                    {2, 0.0108935},
                                                    {8, 0.0229877},
                                                    {32, 0.0478106},
                                                    {64, 0.0803561},
                                                    {96, 0.122395},
                                                    {128, 0.18},
                                                    {160, 0.247001},
                                                    {192, 0.326469},
                                                    {224, 0.507645},
                                                    {240, 0.640362},
                                                    {248, 0.717766},
                                                    {254, 0.799735},
                                                    {255, 0.8}});
    return table;
}

const ResponseTable& responseTableD7000() {
    // Measured in units where index 128 holds 0.238967; the rows are given normalised.
    static const ResponseTable table = interpolate(scaled({{0, 0.0},
                                                           {1, 0.00862869},
                                                           {2, 0.0122831},
                                                           {8, 0.0234303},
                                                           {32, 0.0477714},
                                                           {64, 0.080209},
                                                           {96, 0.121511},
                                                           {128, 0.18},
                                                           {160, 0.246318},
                                                           {192, 0.327779},
                                                           {224, 0.448036},
                                                           {240, 0.541261},
                                                           {248, 0.60789},
                                                           {254, 0.691085},
                                                           {255, 0.753242}},
                                                          0.238967 / 0.18));
    return table;
}

}  // namespace lumo::kelda
