// The SSE2 build of the four-channel float row kernel: one pixel per vector, the
// products and sums of the portable build lane by lane, so both give the same bits.
#include <emmintrin.h>

#include "plugin/keswick/blur/kswRecursionLines.h"
#include "plugin/keswick/blur/kswYoungVanVliet.h"

namespace keswick {

template <>
void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2<float, nvImplementationSSE2>(
    int first, int last, int start, int firstWritten, int end, const lbTile* read, lbTile* written,
    float b, float a1, float a2, float a3) {
    const ChannelCursor<1> in(read), out(written);
    const __m128 vb = _mm_set1_ps(b), k1 = _mm_set1_ps(a1), k2 = _mm_set1_ps(a2),
                 k3 = _mm_set1_ps(a3);
    const auto load = [&](int x, int y) {
        return _mm_loadu_ps(reinterpret_cast<const float*>(in.at(x, y) + in.offset[0]));
    };
    for (int y = first; y <= last; ++y) {
        __m128 w3 = load(start - 3, y), w2 = load(start - 2, y), w1 = load(start - 1, y);
        const auto step = [&](int x) {
            __m128 t = _mm_mul_ps(vb, load(x, y));
            t = _mm_add_ps(_mm_mul_ps(k1, w1), t);
            t = _mm_add_ps(_mm_mul_ps(k2, w2), t);
            t = _mm_add_ps(_mm_mul_ps(k3, w3), t);
            w3 = w2;
            w2 = w1;
            w1 = t;
        };
        for (int x = start; x < firstWritten; ++x) {
            step(x);
        }
        for (int x = firstWritten; x <= end; ++x) {
            step(x);
            _mm_storeu_ps(reinterpret_cast<float*>(out.at(x, y) + out.offset[0]), w1);
        }
    }
}

}  // namespace keswick
