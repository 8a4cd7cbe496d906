// The line kernels of Keswick's recursive Gaussians: the third-order Young-van Vliet
// recursion out = ((B x + k1 w1) + k2 w2) + k3 w3 run along rows (horizontal) or down
// columns in blocks of 64 (vertical), always toward increasing coordinates; backward
// passes run them over mirrored views. One template serves the fixed-radius blur (one
// coefficient set for the call) and the variable-radius blur (a set per pixel from a
// sigma map), for N = 1, 3 or 4 channels in storage order. Every position is clamped
// into its tile, so starts before a tile's edge repeat the edge pixel. Integer samples
// are carried unrounded in single precision and written truncated toward zero and
// clamped into their range; double tiles run in double.
#ifndef PLUGIN_KESWICK_BLUR_KSWRECURSIONLINES_H
#define PLUGIN_KESWICK_BLUR_KSWRECURSIONLINES_H

#include <cstring>
#include <limits>
#include <type_traits>

#include "classic/tile/lbSampleConvert.h"
#include "plugin/keswick/tile/kswTile.h"

namespace keswick {

template <typename T>
using RecursionValue = std::conditional_t<std::is_same_v<T, double>, double, float>;

template <typename T>
inline RecursionValue<T> loadSample(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<RecursionValue<T>>(v);
}

template <typename T>
inline void storeSample(unsigned char* p, RecursionValue<T> v) {
    T out;
    if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(v);
    } else {
        out = static_cast<T>(lbSaturateFloat(v, static_cast<float>(std::numeric_limits<T>::max())));
    }
    std::memcpy(p, &out, sizeof out);
}

// The coefficients (B, k1, k2, k3) of one call, the same at every pixel.
struct FixedCoefficients {
    float c[4];
    const float* at(int, int) const { return c; }
};

// A tile addressed through a cursor, with the byte offsets of its first N channels.
template <int N>
struct ChannelCursor {
    lbPixel pixel;
    int32_t offset[N];
    explicit ChannelCursor(const lbTile* tile) {
        std::memset(&pixel, 0, sizeof pixel);
        keswick::lbPixelInitByTile(&pixel, tile);
        const int32_t all[4] = {pixel.channel1Offset, pixel.channel2Offset, pixel.channel3Offset,
                                pixel.channel4Offset};
        for (int k = 0; k < N; ++k) {
            offset[k] = all[k];
        }
    }
    unsigned char* at(int x, int y) const { return lbPixelAddressClamped(&pixel, x, y); }
};

template <typename T, int N>
inline void recursionStep(const float* c, const RecursionValue<T>* in, RecursionValue<T>* w1,
                          RecursionValue<T>* w2, RecursionValue<T>* w3, RecursionValue<T>* out) {
    using V = RecursionValue<T>;
    const V b = c[0], k1 = c[1], k2 = c[2], k3 = c[3];
    for (int k = 0; k < N; ++k) {
        V t = b * in[k];
        t = k1 * w1[k] + t;
        t = k2 * w2[k] + t;
        t = k3 * w3[k] + t;
        out[k] = t;
    }
}

// Rows y0 to y1; the recursion starts at column s, primed from columns s - 3 to s - 1,
// and writes columns p to e. The read and written tile may be one.
template <typename T, int N, typename Coefficients>
void recursionRows(int y0, int y1, int s, int p, int e, const lbTile* read, lbTile* written,
                   const Coefficients& coefficients) {
    using V = RecursionValue<T>;
    const ChannelCursor<N> in(read), out(written);
    for (int y = y0; y <= y1; ++y) {
        V w[3][N], x[N], t[N];
        for (int j = 0; j < 3; ++j) {
            const unsigned char* pixel = in.at(s - 3 + j, y);
            for (int k = 0; k < N; ++k) {
                w[2 - j][k] = loadSample<T>(pixel + in.offset[k]);
            }
        }
        const auto step = [&](int column) {
            const unsigned char* pixel = in.at(column, y);
            for (int k = 0; k < N; ++k) {
                x[k] = loadSample<T>(pixel + in.offset[k]);
            }
            recursionStep<T, N>(coefficients.at(column, y), x, w[0], w[1], w[2], t);
            for (int k = 0; k < N; ++k) {
                w[2][k] = w[1][k];
                w[1][k] = w[0][k];
                w[0][k] = t[k];
            }
        };
        for (int column = s; column < p; ++column) {
            step(column);
        }
        for (int column = p; column <= e; ++column) {
            step(column);
            unsigned char* pixel = out.at(column, y);
            for (int k = 0; k < N; ++k) {
                storeSample<T>(pixel + out.offset[k], t[k]);
            }
        }
    }
}

// Columns x0 to x1 in blocks of 64, each block walked row by row with the history of
// its columns in a ring of four rows; the recursion starts at row s, primed from rows
// s - 3 to s - 1, and writes rows p to e.
template <typename T, int N, typename Coefficients>
void recursionColumns(int x0, int x1, int s, int p, int e, const lbTile* read, lbTile* written,
                      const Coefficients& coefficients) {
    using V = RecursionValue<T>;
    constexpr int kBlock = 64;
    const ChannelCursor<N> in(read), out(written);
    V ring[4][kBlock][N];
    for (int64_t bx = x0; bx <= x1; bx += kBlock) {
        const int first = (int)bx;
        const int n = (int)(x1 - bx + 1 < kBlock ? x1 - bx + 1 : kBlock);
        V(*w1)[N] = ring[0];
        V(*w2)[N] = ring[1];
        V(*w3)[N] = ring[2];
        V(*fresh)[N] = ring[3];
        V(*primed[3])[N] = {w3, w2, w1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < n; ++i) {
                const unsigned char* pixel = in.at(first + i, s - 3 + j);
                for (int k = 0; k < N; ++k) {
                    primed[j][i][k] = loadSample<T>(pixel + in.offset[k]);
                }
            }
        }
        const auto row = [&](int y, bool write) {
            for (int i = 0; i < n; ++i) {
                const unsigned char* pixel = in.at(first + i, y);
                V x[N];
                for (int k = 0; k < N; ++k) {
                    x[k] = loadSample<T>(pixel + in.offset[k]);
                }
                recursionStep<T, N>(coefficients.at(first + i, y), x, w1[i], w2[i], w3[i],
                                    fresh[i]);
                if (write) {
                    unsigned char* target = out.at(first + i, y);
                    for (int k = 0; k < N; ++k) {
                        storeSample<T>(target + out.offset[k], fresh[i][k]);
                    }
                }
            }
            V(*oldest)[N] = w3;
            w3 = w2;
            w2 = w1;
            w1 = fresh;
            fresh = oldest;
        };
        for (int y = s; y < p; ++y) {
            row(y, false);
        }
        for (int y = p; y <= e; ++y) {
            row(y, true);
        }
    }
}

}  // namespace keswick

#endif
