// The SSE2 builds of the variable-radius vector sweeps: the three samples of a pixel in
// lanes 0 to 2 of one vector, the fourth lane carried along and never stored into the
// destination. The lane arithmetic is the scalar float sweeps', so the bits are theirs.
#include <emmintrin.h>

#include "plugin/keswick/blur/kswSigmaCoefficients.h"
#include "plugin/keswick/blur/kswVariableRadius.h"

namespace keswick {
namespace {

inline __m128 loadThree(const unsigned char* p) {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::memcpy(v, p, 3 * sizeof(float));
    return _mm_loadu_ps(v);
}

inline void storeThree(unsigned char* p, __m128 v) {
    alignas(16) float out[4];
    _mm_store_ps(out, v);
    std::memcpy(p, out, 3 * sizeof(float));
}

inline __m128 step(const float* c, __m128 x, __m128 w1, __m128 w2, __m128 w3) {
    __m128 t = _mm_mul_ps(_mm_set1_ps(c[0]), x);
    t = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c[1]), w1), t);
    t = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c[2]), w2), t);
    return _mm_add_ps(_mm_mul_ps(_mm_set1_ps(c[3]), w3), t);
}

}  // namespace

// Whole 16-byte pixels are read and written but for the last column, whose three
// floats alone are taken and stored, so no access passes channel 3 of the row's end.
template <>
void ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalVThreeChannels1<nvImplementationSSE2>(
    int first, int last, int start, int firstWritten, int end, const lbTile* source,
    const lbTile* sigmaMap, lbTile* destination) {
    const ChannelCursor<1> in(source), out(destination);
    const SigmaCoefficients coefficients(sigmaMap);
    const auto load = [&](int x, int y) {
        const unsigned char* p = in.at(x, y) + in.offset[0];
        return x < end ? _mm_loadu_ps(reinterpret_cast<const float*>(p)) : loadThree(p);
    };
    for (int y = first; y <= last; ++y) {
        __m128 w3 = loadThree(in.at(start - 3, y) + in.offset[0]);
        __m128 w2 = loadThree(in.at(start - 2, y) + in.offset[0]);
        __m128 w1 = loadThree(in.at(start - 1, y) + in.offset[0]);
        const auto advance = [&](int x) {
            const __m128 t = step(coefficients.at(x, y), load(x, y), w1, w2, w3);
            w3 = w2;
            w2 = w1;
            w1 = t;
        };
        for (int x = start; x < firstWritten; ++x) {
            advance(x);
        }
        for (int x = firstWritten; x <= end; ++x) {
            advance(x);
            unsigned char* p = out.at(x, y) + out.offset[0];
            if (x < end) {
                _mm_storeu_ps(reinterpret_cast<float*>(p), w1);
            } else {
                storeThree(p, w1);
            }
        }
    }
}

// The source is the four-float intermediate: whole pixels are loaded; the destination
// receives three floats a pixel.
template <>
void ksw3_gaussianBlurTile2TileYoungVanVlietVerticalVThreeChannels1<nvImplementationSSE2>(
    int first, int last, int start, int firstWritten, int end, const lbTile* source,
    const lbTile* sigmaMap, lbTile* destination) {
    constexpr int kBlock = 64;
    const ChannelCursor<1> in(source), out(destination);
    const SigmaCoefficients coefficients(sigmaMap);
    const auto load = [&](int x, int y) {
        return _mm_loadu_ps(reinterpret_cast<const float*>(in.at(x, y) + in.offset[0]));
    };
    __m128 ring[4][kBlock];
    for (int64_t bx = first; bx <= last; bx += kBlock) {
        const int x0 = (int)bx;
        const int n = (int)(last - bx + 1 < kBlock ? last - bx + 1 : kBlock);
        __m128 *w1 = ring[0], *w2 = ring[1], *w3 = ring[2], *fresh = ring[3];
        for (int i = 0; i < n; ++i) {
            w3[i] = load(x0 + i, start - 3);
            w2[i] = load(x0 + i, start - 2);
            w1[i] = load(x0 + i, start - 1);
        }
        const auto row = [&](int y, bool write) {
            for (int i = 0; i < n; ++i) {
                fresh[i] = step(coefficients.at(x0 + i, y), load(x0 + i, y), w1[i], w2[i], w3[i]);
                if (write) {
                    storeThree(out.at(x0 + i, y) + out.offset[0], fresh[i]);
                }
            }
            __m128* oldest = w3;
            w3 = w2;
            w2 = w1;
            w1 = fresh;
            fresh = oldest;
        };
        for (int y = start; y < firstWritten; ++y) {
            row(y, false);
        }
        for (int y = firstWritten; y <= end; ++y) {
            row(y, true);
        }
    }
}

}  // namespace keswick
