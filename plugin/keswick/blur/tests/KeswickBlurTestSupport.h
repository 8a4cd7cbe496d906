// Tiles with fixed-seed contents and a double-precision Gaussian for the blur tests.
#ifndef PLUGIN_KESWICK_BLUR_TESTS_KESWICKBLURTESTSUPPORT_H
#define PLUGIN_KESWICK_BLUR_TESTS_KESWICKBLURTESTSUPPORT_H

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "plugin/keswick/tile/tests/KeswickTestTiles.h"

namespace kswtest {

// Every sample is widened to double, which holds all 8- and 16-bit integers and all floats
// exactly, so tests may compare results with ==. Any type not named here is read as a double, so a
// 32-bit integer tile must not be sampled through this function.
inline double sampleAt(const lbTile* t, int x, int y, int c) {
    switch (t->sampleType) {
        case LB_SAMPLE_UINT8:
            return get<uint8_t>(t, x, y, c);
        case LB_SAMPLE_UINT16:
            return get<uint16_t>(t, x, y, c);
        case LB_SAMPLE_INT16:
            return get<int16_t>(t, x, y, c);
        case LB_SAMPLE_FLOAT32:
            return get<float>(t, x, y, c);
        default:
            return get<double>(t, x, y, c);
    }
}

// The casts drop the fraction toward zero, so 99.9 is stored as 99 in an integer tile. A value
// outside the range of the integer type must not be passed, because C++ leaves that conversion
// undefined.
inline void setSampleAt(lbTile* t, int x, int y, int c, double v) {
    switch (t->sampleType) {
        case LB_SAMPLE_UINT8:
            return set<uint8_t>(t, x, y, c, (uint8_t)v);
        case LB_SAMPLE_UINT16:
            return set<uint16_t>(t, x, y, c, (uint16_t)v);
        case LB_SAMPLE_INT16:
            return set<int16_t>(t, x, y, c, (int16_t)v);
        case LB_SAMPLE_FLOAT32:
            return set<float>(t, x, y, c, (float)v);
        default:
            return set<double>(t, x, y, c, v);
    }
}

// The largest value of an integer sample type, 1 for floating types.
inline double rangeOf(lbSampleType type) {
    return type == LB_SAMPLE_UINT8 ? 255.0 : type == LB_SAMPLE_UINT16 ? 65535.0 : 1.0;
}

// Values are drawn row by row, then by pixel, then by channel. One seed therefore gives the same
// samples to tiles of equal size, type and channel count, whatever their position or layout.
inline void fillRandom(lbTile* t, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double range = rangeOf(t->sampleType);
    const int channels = lbGetChannelCount(t->channelDetails);
    for (int y = t->rect.y; y < t->rect.y + t->rect.height; ++y) {
        for (int x = t->rect.x; x < t->rect.x + t->rect.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const double v = unit(random) * range;
                setSampleAt(t, x, y, c, range > 1.0 ? std::floor(v) : v);
            }
        }
    }
}

// The Gaussian of the source (edge samples repeated) at the pixels of `out`, separably
// in double with a kernel reaching 6 sigma.
inline std::vector<double> referenceGaussian(const lbTile* source, const lbRect& out, int channel,
                                             double sigma) {
    // Sigma 0.5 gives r = 3 and seven weights; sigma 100 gives r = 600 and 1201 weights.
    const int r = (int)std::ceil(6 * sigma);
    std::vector<double> w(2 * r + 1);
    double sum = 0;
    for (int i = -r; i <= r; ++i) {
        w[i + r] = std::exp(-0.5 * i * i / (sigma * sigma));
        sum += w[i + r];
    }
    const lbRect& s = source->rect;
    // With lo = 0 and n = 5, position -2 reads 0 and position 7 reads 4. The source must have at
    // least one row and column.
    const auto clampTo = [](int v, int lo, int n) {
        return v < lo ? lo : v >= lo + n ? lo + n - 1 : v;
    };
    // The horizontal pass filters all source rows, not just those of `out`, because the vertical
    // pass reaches r rows above and below each result.
    std::vector<double> rows((size_t)s.height * out.width);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double acc = 0;
            for (int i = -r; i <= r; ++i) {
                acc += w[i + r] *
                       sampleAt(source, clampTo(out.x + x + i, s.x, s.width), s.y + y, channel);
            }
            rows[(size_t)y * out.width + x] = acc / sum;
        }
    }
    std::vector<double> result((size_t)out.width * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double acc = 0;
            for (int i = -r; i <= r; ++i) {
                // The clamp works in tile coordinates while `rows` counts from the top of the
                // source, hence the subtraction of s.y after clamping.
                acc += w[i + r] *
                       rows[(size_t)(clampTo(out.y + y + i, s.y, s.height) - s.y) * out.width + x];
            }
            result[(size_t)y * out.width + x] = acc / sum;
        }
    }
    return result;
}

inline bool sameSamples(const lbTile* a, const lbTile* b) {
    const int channels = lbGetChannelCount(a->channelDetails);
    for (int y = a->rect.y; y < a->rect.y + a->rect.height; ++y) {
        for (int x = a->rect.x; x < a->rect.x + a->rect.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const double u = sampleAt(a, x, y, c), v = sampleAt(b, x, y, c);
                // Two NaNs count as equal, and so do 0 and -0, so this compares values rather than
                // bits. The second tile must cover the rectangle of the first.
                if (!(u == v) && !(u != u && v != v)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace kswtest

#endif
