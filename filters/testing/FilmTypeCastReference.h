/*
 * Works out, in double precision, the colour that the film cast should give one pixel. The caller
 * first builds the five curve tables from a filter's settings, then passes them with the same
 * settings to the pixel function. There each channel goes through the shared curve and the fade,
 * luma through the brightness curve, and the result through hue, saturation and lightness shifts
 * weighted by colour band. Back in red, green and blue, it gets the global saturation and the
 * channel curves, and is mixed with the input by strength.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesPreprocess.h"

namespace lumo {
namespace filtering {
namespace kit {

// The film-type colour cast in double precision, for tests of the filter and of what is built
// over it: the curve tables the filter's settings make, and the pixel function over them.

using FilmCastTables = LevelsAndCurvesPreprocess::MultiChanPreprocessData;

// The colour bands in parameter order: "delta_hue_r", "sat_or", "lum_mg", ...
inline const char* const* filmCastBands() {
    // The position of a name is also the row in `bandWeight` and the index in `bf`, so the three
    // must keep one order.
    static const char* const bands[8] = {"r", "or", "ye", "g", "cy", "b", "pu", "mg"};
    return bands;
}

// NaN fails the comparison and becomes 0.
inline double clampUnit(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

// The five curve tables ("RGB", "R", "G", "B", "SmartBrightness") of a filter with the cast's
// parameters.
inline std::unique_ptr<FilmCastTables> filmCastTables(const SharedFilter& filter) {
    // The `readLock()` temporary lives until the full expression ends, so it is still held while
    // the tables are computed. The returned pointer passes to the caller.
    return std::unique_ptr<FilmCastTables>(
        static_cast<FilmCastTables*>(LevelsAndCurvesPreprocess::computeMultiChannel(
            filter->readLock()->dataSnapshot(), nullptr)));
}

namespace filmcastdetail {

inline double value(const FilterData& data, const std::string& name) {
    return data.parameterValues(FilterData::String(name.c_str()))[0];
}

// Interpolates linearly in a table that must have 256 entries: x = 0.5 gives u = 127.5, half of
// entry 127 and half of entry 128. Outside 0..1 the end entries hold.
inline double lookup(const float* t, double x) {
    // Negated so that NaN takes the first entry too and never reaches the cast to int.
    if (!(x > 0)) {
        return t[0];
    }
    if (x >= 1) {
        return t[255];
    }
    const double u = 255 * x;
    const int i = int(u);
    return (i + 1 - u) * t[i] + (u - i) * t[std::min(i + 1, 255)];
}

// The faded tone as the table of 256 entries rounded to six decimals, looked up like a curve.
inline double fadedReference(double x) {
    // Built once, on the first call. Two parabolas meet at u = 0.5, and the output stays in
    // 0.25..0.75: entry 51 has u = 0.2, s = 0.08 and holds 0.29.
    static const std::vector<float> table = [] {
        std::vector<float> t(256);
        for (int i = 0; i < 256; ++i) {
            const double u = i / 255.0;
            const double s = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
            t[size_t(i)] = float(std::round((0.25 + 0.5 * s) * 1e6) / 1e6);
        }
        return t;
    }();
    return lookup(table.data(), x);
}

// A triangle over the hue circle (0..1): up to 1 across the band's `rise`, down across its `fall`.
// For bands 0 to 6 the fall is the next band's rise, so those two weights add up to 1: h = 1/24
// gives "r" and "or" 0.5 each.
inline double bandWeight(int m, double h) {
    const double rise[8][2] = {{11 / 12., 1},      {-1, 1 / 12.},      {1 / 12., 1 / 6.},
                               {1 / 6., 1 / 3.},   {1 / 3., 11 / 24.}, {11 / 24., 5 / 8.},
                               {5 / 8., 19 / 24.}, {19 / 24., 8 / 9.}};
    const double fall[8][2] = {{-1, 1 / 12.},      {1 / 12., 1 / 6.},  {1 / 6., 1 / 3.},
                               {1 / 3., 11 / 24.}, {11 / 24., 5 / 8.}, {5 / 8., 19 / 24.},
                               {19 / 24., 8 / 9.}, {8 / 9., 1}};
    // A lower bound of -1 lets h = 0 pass the strict comparison, while the max with 0 still starts
    // the ramp at 0.
    if (h > rise[m][0] && h <= rise[m][1]) {
        return (h - std::max(rise[m][0], 0.0)) / (rise[m][1] - std::max(rise[m][0], 0.0));
    }
    if (h > fall[m][0] && h < fall[m][1]) {
        return 1 - (h - std::max(fall[m][0], 0.0)) / (fall[m][1] - std::max(fall[m][0], 0.0));
    }
    return 0;
}

}  // namespace filmcastdetail

// The cast of one pixel `in` (red, green, blue) under the settings `d` and their `tables`.
inline void filmCastReference(const FilterData& d, const FilmCastTables& tables, const double in[3],
                              double out[3]) {
    using namespace filmcastdetail;
    const char* const* bands = filmCastBands();
    const float* T[5];
    for (int c = 0; c < 5; ++c) {
        T[c] = tables.channels[c].table;
    }
    const double f = value(d, "fade") / 100;
    const double sat = value(d, "saturation") / 100;
    const double st = value(d, "strength") / 100;
    double v[3], c2[3];
    for (int k = 0; k < 3; ++k) {
        // Only NaN is replaced. Values outside 0..1 stay and reach the final mix unclamped.
        v[k] = std::isnan(in[k]) ? 0.0 : in[k];
        const double c1 = lookup(T[0], v[k]);
        // A negative fade leads back to the input: f = -0.4 gives 0.6 * c1 + 0.4 * v. A positive
        // one mixes in the faded tone.
        c2[k] = f < 0 ? c1 * (1 + f) - v[k] * f
                      : (f > 0 ? fadedReference(v[k]) * f + c1 * (1 - f) : c1);
    }
    const auto luma = [](const double* c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; };
    const double y = luma(c2);
    const double t = lookup(T[4], y);
    const double yc = clampUnit(y);
    double c3[3];
    for (int k = 0; k < 3; ++k) {
        // Moves luma from y to t and scales the distance from grey by how near each is to
        // mid-tone: y = 0.5, t = 0.75 gives 0.2175 / 0.28, about 0.78. With yc clamped the divisor
        // is at least 0.03.
        c3[k] = clampUnit(
            (c2[k] - y) * (0.28 - (t - 0.5) * (t - 0.5)) / (0.28 - (yc - 0.5) * (yc - 0.5)) + t);
    }
    const double mx = std::max({c3[0], c3[1], c3[2]});
    const double mn = std::min({c3[0], c3[1], c3[2]});
    const double C = mx - mn;
    const double L = (mx + mn) / 2;
    // Grey keeps h = 0 and S = 0. Band "r" then weighs 1, but the zero S cancels its effect.
    double h = 0, S = 0;
    if (C > 0) {
        double hp = mx == c3[0] ? (c3[1] - c3[2]) / C
                                : (mx == c3[1] ? (c3[2] - c3[0]) / C + 2 : (c3[0] - c3[1]) / C + 4);
        if (hp < 0) {
            hp += 6;
        }
        h = hp / 6;
        S = C / (1 - std::fabs(2 * L - 1));
    }
    const double bf[8] = {1.0, 1.0, 0.8, 0.75, 0.6, 0.6, 0.7, 1.0};
    double h2 = h, L2 = L, sumS = 0;
    // Weights come from the unshifted h, so bands do not feed each other. A hue setting of 100 at
    // full weight moves h by an eighth of the circle. The lightness shift vanishes at black, white
    // and grey.
    for (int m = 0; m < 8; ++m) {
        const double w = bandWeight(m, h);
        h2 += value(d, std::string("delta_hue_") + bands[m]) / 100 * w * 0.125;
        L2 += 2 * bf[m] * value(d, std::string("lum_") + bands[m]) / 100 * w * L * (1 - L) * S;
        sumS += value(d, std::string("sat_") + bands[m]) / 100 * w;
    }
    // One wrap is enough as long as the total shift is less than a full turn.
    h2 = h2 > 1 ? h2 - 1 : (h2 < 0 ? h2 + 1 : h2);
    L2 = clampUnit(L2);
    const double S2 = clampUnit(S * (1 + sumS));
    const double C2 = S2 * (1 - std::fabs(2 * L2 - 1));
    // n is the lowest channel and C2 + n the highest; x1, x3 and x5 are the middle one for sectors
    // 0-1, 2-3 and 4-5. h2 = 1/12 puts green halfway.
    const double n = L2 - C2 / 2;
    const double x1 = (1 - std::fabs(6 * h2 - 1)) * C2 + n;
    const double x3 = (1 - std::fabs(6 * h2 - 3)) * C2 + n;
    const double x5 = (1 - std::fabs(6 * h2 - 5)) * C2 + n;
    double c4[3];
    const int sector = h2 < 1 / 6.   ? 0
                       : h2 < 1 / 3. ? 1
                       : h2 < 0.5    ? 2
                       : h2 < 2 / 3. ? 3
                       : h2 < 5 / 6. ? 4
                                     : 5;
    const double table[6][3] = {{C2 + n, x1, n}, {x1, C2 + n, n}, {n, C2 + n, x3},
                                {n, x3, C2 + n}, {x5, n, C2 + n}, {C2 + n, n, x5}};
    std::copy(table[sector], table[sector] + 3, c4);
    const double y4 = luma(c4);
    const double yv = luma(v);
    for (int k = 0; k < 3; ++k) {
        const double c5 = c4[k] * (1 + sat) + y4 * (1 - (1 + sat));
        // The strength mix is against the input with the global saturation applied, so strength 0
        // still shows that setting.
        const double o = v[k] * (1 + sat) + yv * (1 - (1 + sat));
        out[k] = lookup(T[1 + k], c5) * st + o * (1 - st);
    }
}

}  // namespace kit
}  // namespace filtering
}  // namespace lumo
