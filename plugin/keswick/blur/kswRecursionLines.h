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
// Positions are clamped into the tile: rows to a row address, columns to an offset.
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
    unsigned char* row(int y) const { return lbPixelAddressClamped(&pixel, pixel.rect.x, y); }
    ptrdiff_t column(int x) const {
        const int64_t last = pixel.rect.width > 0 ? pixel.rect.width - 1 : 0;
        int64_t c = (int64_t)x - pixel.rect.x;
        c = c < 0 ? 0 : (c > last ? last : c);
        return (ptrdiff_t)c * pixel.pixelStride;
    }
    unsigned char* at(int x, int y) const { return row(y) + column(x); }
};

// One step at a pixel: out = ((B x + k1 w1) + k2 w2) + k3 w3 per channel.
template <typename T, int N>
inline void recursionStep(const float* c, const unsigned char* pixel, const int32_t* offset,
                          const RecursionValue<T>* w1, const RecursionValue<T>* w2,
                          const RecursionValue<T>* w3, RecursionValue<T>* out) {
    using V = RecursionValue<T>;
    const V b = c[0], k1 = c[1], k2 = c[2], k3 = c[3];
    for (int k = 0; k < N; ++k) {
        V t = b * loadSample<T>(pixel + offset[k]);
        t = k1 * w1[k] + t;
        t = k2 * w2[k] + t;
        t = k3 * w3[k] + t;
        out[k] = t;
    }
}

// A step along a row, whose history then moves on: w3 = w2, w2 = w1, w1 = out.
template <typename T, int N>
inline void rowStep(const float* c, const unsigned char* pixel, const int32_t* offset,
                    RecursionValue<T>* w1, RecursionValue<T>* w2, RecursionValue<T>* w3) {
    RecursionValue<T> t[N];
    recursionStep<T, N>(c, pixel, offset, w1, w2, w3, t);
    for (int k = 0; k < N; ++k) {
        w3[k] = w2[k];
        w2[k] = w1[k];
        w1[k] = t[k];
    }
}

template <typename T, int N>
inline void storePixel(unsigned char* pixel, const int32_t* offset, const RecursionValue<T>* v) {
    for (int k = 0; k < N; ++k) {
        storeSample<T>(pixel + offset[k], v[k]);
    }
}

// Rows y0 to y1; the recursion starts at column s, primed from columns s - 3 to s - 1,
// warms up to column p - 1 and writes columns p to e. The read and written tile may be
// one: each pixel is read before it is written.
template <typename T, int N, typename Coefficients>
void recursionRows(int y0, int y1, int s, int p, int e, const lbTile* read, lbTile* written,
                   const Coefficients& coefficients) {
    using V = RecursionValue<T>;
    const ChannelCursor<N> in(read), out(written);
    for (int y = y0; y <= y1; ++y) {
        const unsigned char* inRow = in.row(y);
        unsigned char* outRow = out.row(y);
        V w1[N], w2[N], w3[N];
        for (int k = 0; k < N; ++k) {
            w3[k] = loadSample<T>(inRow + in.column(s - 3) + in.offset[k]);
            w2[k] = loadSample<T>(inRow + in.column(s - 2) + in.offset[k]);
            w1[k] = loadSample<T>(inRow + in.column(s - 1) + in.offset[k]);
        }
        for (int x = s; x < p; ++x) {
            rowStep<T, N>(coefficients.at(x, y), inRow + in.column(x), in.offset, w1, w2, w3);
        }
        for (int x = p; x <= e; ++x) {
            rowStep<T, N>(coefficients.at(x, y), inRow + in.column(x), in.offset, w1, w2, w3);
            storePixel<T, N>(outRow + out.column(x), out.offset, w1);
        }
    }
}

// Columns x0 to x1 in blocks of 64, each block walked row by row with the history of
// its columns in a ring of four rows; the recursion starts at row s, primed from rows
// s - 3 to s - 1, warms up to row p - 1 and writes rows p to e.
template <typename T, int N, typename Coefficients>
void recursionColumns(int x0, int x1, int s, int p, int e, const lbTile* read, lbTile* written,
                      const Coefficients& coefficients) {
    using V = RecursionValue<T>;
    constexpr int kBlock = 64;
    const ChannelCursor<N> in(read), out(written);
    V ring[4][kBlock][N];
    ptrdiff_t inColumn[kBlock], outColumn[kBlock];
    for (int64_t bx = x0; bx <= x1; bx += kBlock) {
        const int first = (int)bx;
        const int n = (int)(x1 - bx + 1 < kBlock ? x1 - bx + 1 : kBlock);
        for (int i = 0; i < n; ++i) {
            inColumn[i] = in.column(first + i);
            outColumn[i] = out.column(first + i);
        }
        // The ring's rows in the roles w1, w2, w3 and the row being computed.
        V(*rows[4])[N] = {ring[0], ring[1], ring[2], ring[3]};
        for (int j = 0; j < 3; ++j) {
            const unsigned char* inRow = in.row(s - 3 + j);
            for (int i = 0; i < n; ++i) {
                for (int k = 0; k < N; ++k) {
                    rows[2 - j][i][k] = loadSample<T>(inRow + inColumn[i] + in.offset[k]);
                }
            }
        }
        const auto row = [&](int y, bool write) {
            const unsigned char* inRow = in.row(y);
            for (int i = 0; i < n; ++i) {
                recursionStep<T, N>(coefficients.at(first + i, y), inRow + inColumn[i], in.offset,
                                    rows[0][i], rows[1][i], rows[2][i], rows[3][i]);
            }
            if (write) {
                unsigned char* outRow = out.row(y);
                for (int i = 0; i < n; ++i) {
                    storePixel<T, N>(outRow + outColumn[i], out.offset, rows[3][i]);
                }
            }
            V(*oldest)[N] = rows[2];
            rows[2] = rows[1];
            rows[1] = rows[0];
            rows[0] = rows[3];
            rows[3] = oldest;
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
