/*
 * Builds tables of 256 16-bit output levels, one block for each cell of a grid, from histograms of
 * 256 counts per cell. A caller creates the zeroed table, passes it to one of the two fill
 * functions and finally destroys it; no state is kept between calls. The first fill function
 * stores a local mean level for each bin, the second a cumulative curve whose slope can be
 * limited. Both write the inner blocks first and then let fillFrame copy them outwards, so that
 * order has to stay.
 */
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "lbase/lsc/lbLSC.h"

namespace {

constexpr int kBins = 256;

// The factors are widened to 64 bits before the multiplication, so a large grid does not overflow
// 32-bit arithmetic. A grid of 3 x 2 cells takes 7 * 6 = 42 blocks.
int64_t blocksOf(const lbLSCTileInfo& info) {
    return (int64_t(info.columns) + 4) * (int64_t(info.rows) + 4);
}

// The coordinates count the frame as well: cell (c, r) of the grid is block (c + 2, r + 2). Both
// fill functions add this offset themselves.
uint16_t* blockAt(const lbLSCTileInfo& info, uint16_t* table, int64_t bx, int64_t by) {
    return table + (by * (int64_t(info.columns) + 4) + bx) * kBins;
}

// The frame of two blocks around the grid copies the nearest cell.
void fillFrame(const lbLSCTileInfo& info, uint16_t* table) {
    for (int64_t by = 0; by < info.rows + 4; ++by) {
        for (int64_t bx = 0; bx < info.columns + 4; ++bx) {
            // Clamps to the inner blocks 2 to columns + 1. With 3 columns, blocks 0 and 1 read
            // from 2, and blocks 5 and 6 read from 4. A source is always an inner block, which
            // this loop never writes, so the order of the copies does not matter.
            const int64_t cx = bx < 2 ? 2 : (bx > info.columns + 1 ? info.columns + 1 : bx);
            const int64_t cy = by < 2 ? 2 : (by > info.rows + 1 ? info.rows + 1 : by);
            if (cx != bx || cy != by) {
                const uint16_t* from = blockAt(info, table, cx, cy);
                std::copy(from, from + kBins, blockAt(info, table, bx, by));
            }
        }
    }
}

// Running mean over [i - a, i + a] inside the bins, times 1024.
void box(const int64_t* src, double w, int64_t* out) {
    // The half-width is a fraction of the 256 bins, rounded down: a w of 0.05 gives 12.8 and so 12
    // bins to each side.
    const int32_t a = int32_t(w * 256);
    int64_t sum = 0;
    // Preloads the window of bin 0, which has no bins to its left.
    for (int32_t k = 0; k <= a && k < kBins; ++k) {
        sum += src[k];
    }
    for (int32_t i = 0; i < kBins; ++i) {
        const int32_t lo = i - a > 0 ? i - a : 0;
        const int32_t hi = i + a < kBins - 1 ? i + a : kBins - 1;
        // Near the ends the divisor shrinks with the window: for i = 0 and a = 12 it is 13, not
        // 25. The factor 1024 keeps small sums from vanishing in the integer division, as 1 * 1024
        // / 13 is 78 where 1 / 13 would be 0. It cancels later because numerator and denominator
        // both pass through here equally often.
        out[i] = sum * 1024 / (hi - lo + 1);
        // Slides the window on to i + 1: bin i - a leaves and bin i + a + 1 enters, each only if
        // it exists.
        if (i - a >= 0) {
            sum -= src[i - a];
        }
        if (i + a + 1 < kBins) {
            sum += src[i + a + 1];
        }
    }
}

// The weights are not normalised and bins beyond the ends are dropped. That is enough here because
// the caller only uses the quotient of two results made with the same kernel. A sigma of 0 gives r
// = 0 and the single weight 1, with the small constant preventing a division by zero.
void gauss(const int64_t* src, float sigma, int64_t* out) {
    const int32_t r = int32_t(3 * sigma + 0.5f);
    std::vector<float> kernel(size_t(2 * r + 1));
    for (int32_t k = -r; k <= r; ++k) {
        kernel[size_t(k + r)] =
            std::exp(((float(k) * -0.5f) * float(k)) * (1.0f / (sigma * sigma + 1e-10f)));
    }
    for (int32_t i = 0; i < kBins; ++i) {
        float sum = 0;
        for (int32_t k = -r; k <= r; ++k) {
            if (i + k >= 0 && i + k < kBins) {
                sum += float(src[i + k]) * kernel[size_t(k + r)];
            }
        }
        out[i] = int64_t(sum);
    }
}

// Clamps before narrowing; a bare cast would wrap 65536 round to 0.
uint16_t level(int64_t v) {
    return uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v));
}

}  // namespace

lbError lbLSCCreateTransferFunctions(const lbLSCTileInfo* info, uint16_t** table, int64_t* size) {
    if (info->columns <= 0 || info->rows <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const int64_t count = blocksOf(*info) * kBins;
    // The trailing parentheses zero the table. On failure neither *table nor *size is written.
    uint16_t* made = new (std::nothrow) uint16_t[size_t(count)]();
    if (!made) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *table = made;
    if (size) {
        *size = count * int64_t(sizeof(uint16_t));
    }
    return LB_ERROR_NONE;
}

void lbLSCDestroyTransferFunctions(uint16_t* table) {
    delete[] table;
}

void lbLSCFillTransferFunctions(const lbLSCTileInfo* info, const int32_t* histograms,
                                uint16_t* table, int32_t mode, float strength) {
    int64_t h[kBins], u[kBins], t1[kBins], t2[kBins], numerator[kBins], denominator[kBins];
    for (int32_t r = 0; r < info->rows; ++r) {
        for (int32_t c = 0; c < info->columns; ++c) {
            const int32_t* counts = histograms + (int64_t(r) * info->columns + c) * kBins;
            for (int j = 0; j < kBins; ++j) {
                h[j] = counts[j];
                // Weights the count with the bin's centre on a scale of about 2047, cut to an
                // integer: bin 0 gives 3 and bin 255 gives 2043. The final factor of 32 stretches
                // this to 16 bits, so 2043 becomes 65376.
                u[j] = int64_t((j + 0.5) * 7.9960938) * h[j];
            }
            if (mode == 0) {
                box(h, 0.5 * strength, t1);
                box(t1, 0.25 * strength, denominator);
                box(u, 0.5 * strength, t2);
                box(t2, 0.25 * strength, numerator);
            } else {
                // Mode 1, and the choice for modes the filters do not use.
                gauss(h, 0.3f * strength * 256, denominator);
                gauss(u, 0.3f * strength * 256, numerator);
            }
            uint16_t* out = blockAt(*info, table, c + 2, r + 2);
            for (int j = 0; j < kBins; ++j) {
                // The quotient is the mean level of the counts around bin j. Where no counts are
                // in reach both sums are 0 and the entry becomes 0.
                const int64_t q =
                    denominator[j] != 0 ? numerator[j] / denominator[j] : numerator[j];
                out[j] = level(q * 32);
            }
        }
    }
    fillFrame(*info, table);
}

void lbLSCFillEqualizingTransferFunctions(const lbLSCTileInfo* info, const int32_t* histograms,
                                          int32_t stepLimit, int32_t mode, uint16_t* table,
                                          float spread) {
    // Holds the weight for every distance from -255 to 255, stored at distance + 255, so the inner
    // loop needs no call of exp.
    float g[2 * kBins - 1];
    // A spread of 0 (or NaN) weighs only the bin itself.
    const bool point = !(spread > 0);
    const float factor = point ? 0.0f : -1.0f / (2 * spread * spread);
    for (int d = -(kBins - 1); d < kBins; ++d) {
        g[d + kBins - 1] = point ? (d == 0 ? 1.0f : 0.0f) : std::exp(factor * float(d) * float(d));
    }
    const int32_t e = mode - 2;
    int64_t cumulative[kBins];
    int64_t rising[kBins];
    int64_t falling[kBins];
    float w[kBins];
    for (int32_t r = 0; r < info->rows; ++r) {
        for (int32_t c = 0; c < info->columns; ++c) {
            const int32_t* h = histograms + (int64_t(r) * info->columns + c) * kBins;
            for (int k = 0; k < kBins; ++k) {
                float total = 0;
                float below = 0;
                for (int l = 0; l < kBins; ++l) {
                    // Compresses the counts so that a crowded bin cannot dominate: at full weight
                    // a count of 0 gives 0, 1 gives 1, 1110 gives 55, and no count reaches 111.
                    w[l] = std::trunc(g[l - k + kBins - 1] * (111.0f * float(h[l]) + 1000.0f) /
                                      (float(h[l]) + 1110.0f));
                    total += w[l];
                    below += l <= k ? w[l] : 0.0f;
                }
                // The share of the weight at or below bin k, scaled to 16 bits. The weights are
                // centred anew on each k, so the curve need not rise steadily.
                cumulative[k] = total > 0 ? int64_t(below * 65535.0f / total) : 0;
            }
            const int64_t m = stepLimit;
            if (e >= 0 && e <= 2) {
                // Follows the curve upwards by at most stepLimit per bin but downwards without
                // limit. With a limit of 100 and a previous value of 1000, a target of 1500 gives
                // 1100 and a target of 400 gives 400.
                rising[0] = cumulative[0] + std::min<int64_t>(m, 0);
                for (int k = 1; k < kBins; ++k) {
                    rising[k] =
                        level(rising[k - 1] + std::min<int64_t>(m, cumulative[k] - rising[k - 1]));
                }
            }
            if (e == 0 || e == 1 || e == 3) {
                // The same limit applied from the top bin down: from 1500 towards 1000 with a
                // limit of 100 gives 1400. For a limit of 0 or more this curve stays on or above
                // the cumulative one, while the rising curve stays on or below it.
                falling[kBins - 1] = cumulative[kBins - 1] - std::min<int64_t>(m, 0);
                for (int k = kBins - 2; k >= 0; --k) {
                    falling[k] = level(falling[k + 1] -
                                       std::min<int64_t>(m, falling[k + 1] - cumulative[k]));
                }
            }
            uint16_t* out = blockAt(*info, table, c + 2, r + 2);
            for (int k = 0; k < kBins; ++k) {
                const double t = k / 256.0;
                double v;
                // Modes 2 and 3 blend the two limited curves across the bins in opposite
                // directions, 4 and 5 take one of them, and other modes take the unlimited curve.
                // The conditions above must match these cases, since a curve that was not computed
                // holds indeterminate values.
                switch (e) {
                    case 0:
                        v = falling[k] * (1 - t) + rising[k] * t;
                        break;
                    case 1:
                        v = rising[k] * (1 - t) + falling[k] * t;
                        break;
                    case 2:
                        v = double(rising[k]);
                        break;
                    case 3:
                        v = double(falling[k]);
                        break;
                    default:
                        v = double(cumulative[k]);
                        break;
                }
                out[k] = level(int64_t(v));
            }
        }
    }
    fillFrame(*info, table);
}
