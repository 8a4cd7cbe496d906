/*
 * Builds the lookup tables of a two-colour gradient and applies them to rows of pixels. For each
 * pixel, the position gives a zone, the brightness gives a weight, and the two together scale the
 * channel offsets added to it.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorGradient.h"

#include <algorithm>
#include <cmath>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PositionNoise.h"

namespace lumo {
namespace pluginfilter {

void BiColorGradient::build(int32_t pivot, int32_t blend, const Intensities& c, int32_t full,
                            int32_t half) {
    // The 5 keeps the divisor above zero at blend 0. The slope falls from 4000 there to 363 at
    // blend 50 and 190 at 100.
    transition.setRamp(pivot, 20000 / (blend + 5));
    transition.clamp();
    transition.smooth(30);
    toneWeight.setRamp(100, 100);
    toneWeight.addArc(133);
    for (int32_t i = 0; i <= 2047; ++i) {
        // Taking the index away leaves the curve's height above the straight line, which serves as
        // the weight.
        toneWeight.zero()[i] -= i;
    }
    toneWeight.clamp();
    for (int ch = 0; ch < 3; ++ch) {
        int32_t* s = shift[ch].zero();
        for (int32_t p = -1000; p <= 3047; ++p) {
            s[p] = p <= 509    ? c[6 + ch] * full
                   : p <= 1019 ? c[6 + ch] * half
                   : p <= 1529 ? c[3 + ch] * full
                               : c[ch] * full;
        }
    }
    // The zones are filled as hard steps; these passes round them so that the tint has no visible
    // edges.
    for (int32_t radius : {30, 85, 200}) {
        for (IntLut& s : shift) {
            s.smooth(radius);
        }
    }
}

void BiColorGradient::protectTriples(Intensities& c, int32_t p, int32_t q) {
    for (int t = 0; t < 9; t += 3) {
        // The sum is taken before the triple changes, so its three channels move alike. Integer
        // division makes protections below 8 percent do nothing.
        const int32_t change = c[t] + c[t + 1] + c[t + 2] >= 0 ? -q / 8 : p / 8;
        for (int k = t; k < t + 3; ++k) {
            c[k] += change;
        }
    }
}

void BiColorGradient::shiftRow(const ToneRows& rows, const int32_t* kernel) const {
    const int64_t hw = (rows.levelSize.x - 1) / 2;
    const int64_t hh = (rows.levelSize.y - 1) / 2;
    // Dividing by the half sizes makes the gradient independent of the level's resolution; the
    // minimum of 1 covers levels of one or two pixels a side.
    const int64_t norm = std::max<int64_t>(1, hw + hh);
    const double a = ((kernel[0] - 50) * 47.2 / 180 + 36.7) / 15;
    const int64_t ks = int64_t(std::sin(a) * 500.0);
    const int64_t kc = int64_t(std::cos(a) * 500.0);
    const int32_t opacity = kernel[1];
    const int32_t y = rows.position.y;
    const int64_t across = (y - hh) * ks;
    for (int i = 0; i < rows.count; ++i) {
        const int32_t x = rows.position.x + i;
        // The dither is drawn from the pixel's position, not from a sequence through the tile.
        const int64_t dither = positionHash(x, y) % 6;
        const int64_t g = (x - hw) * kc + across;
        const int32_t m = int32_t(std::clamp<int64_t>(g / norm + dither + 1021, 0, 2047));
        int32_t* p = rows.rgb + 3 * i;
        const int32_t lum = (p[0] + p[1] + p[2]) / 3;
        const int32_t zone = transition.at(m);
        const int32_t w = toneWeight(lum) * opacity;
        for (int c = 0; c < 3; ++c) {
            // A tone weight of 40 at opacity 50 gives w = 2000, so an offset of 1500 adds 187.
            p[c] += w * shift[c](zone) / 16000;
        }
    }
}

}  // namespace pluginfilter
}  // namespace lumo
