/*
 * Turns five sampled points per channel into three tone curves. fromPixels converts the samples to
 * the 11-bit range, blackAndWhite picks each channel's end points from the contrast, and
 * buildProContrastCurves stretches, smooths and bends the tables. The end points of all channels
 * must be known first, since each curve also mixes in the lowest black and highest white.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastCurves.h"

#include <algorithm>
#include <cstdlib>

namespace lumo {
namespace pluginfilter {

namespace {

constexpr float kEightToEleven = 2047.0f / 255.0f;

int32_t toEleven(uint8_t v) {
    return static_cast<int32_t>(static_cast<float>(v) * kEightToEleven);
}

// Black (lo) and white (hi) point of one channel for the contrast percentage cc.
void blackAndWhite(const ProContrastStatistics& s, int c, int32_t cc, int32_t& lo, int32_t& hi) {
    if (cc < 50) {
        lo = (s.dark15[c] * 2 * cc) / 100;
        hi = (s.bright15[c] * 2 * cc + (100 - 2 * cc) * 2047) / 100;
    } else {
        // Both branches meet at cc = 50, where the 1.5 % points apply in full. Dark points 40 and
        // 120 at cc = 75 give lo = 80.
        lo = (s.dark15[c] * (200 - 2 * cc) + s.dark10[c] * (2 * cc - 100)) / 100;
        hi = (s.bright15[c] * (200 - 2 * cc) + s.bright10[c] * (2 * cc - 100)) / 100;
    }
}

}  // namespace

ProContrastStatistics ProContrastStatistics::fromPixels(const uint8_t* rgba) {
    ProContrastStatistics s;
    int32_t* const rows[5] = {s.dark15, s.dark10, s.bright15, s.bright10, s.mean};
    for (int p = 0; p < 5; ++p) {
        for (int c = 0; c < 3; ++c) {
            rows[p][c] = toEleven(rgba[p * 4 + c]);
        }
    }
    return s;
}

void buildProContrastCurves(const ProContrastStatistics& stats, const ProContrastPercentages& p,
                            IntLut (&curves)[3]) {
    int32_t lo[3];
    int32_t hi[3];
    for (int c = 0; c < 3; ++c) {
        blackAndWhite(stats, c, p.contrast, lo[c], hi[c]);
    }
    const int32_t loMin = std::min({lo[0], lo[1], lo[2]});
    const int32_t hiMax = std::max({hi[0], hi[1], hi[2]});
    const int32_t cs = p.colorCast;
    for (int c = 0; c < 3; ++c) {
        const int32_t black = (lo[c] * cs + loMin * (100 - cs)) / 100;
        const int32_t white = (hi[c] * cs + hiMax * (100 - cs)) / 100;
        // Equal points would divide by zero; a span of 1 turns the curve into a hard step instead.
        const int32_t span = black == white ? 1 : std::abs(white - black);
        IntLut& curve = curves[c];
        curve.reset();
        int32_t* e = curve.zero();
        for (int32_t i = 0; i <= 2047; ++i) {
            // Black 100 and white 1900 send 1000 to 900 * 2048 / 1800 = 1024. Values outside the
            // points leave the range here, so the clamp must come before the smoothing.
            e[i] = ((i - black) * 2048) / span;
        }
        curve.clamp();
        curve.smoothDown(5 * p.highlights);
        curve.smoothUp(5 * p.shadows);
    }
    const int32_t avg = (stats.mean[0] + stats.mean[1] + stats.mean[2]) / 3;
    for (int c = 0; c < 3; ++c) {
        // A channel darker than the average gets a positive arc: mean 900 against 1000 at 50
        // percent gives 50. The arc can push entries out of range again, hence the second clamp.
        curves[c].addArc((avg - stats.mean[c]) * cs / 100);
        curves[c].clamp();
    }
}

}  // namespace pluginfilter
}  // namespace lumo
