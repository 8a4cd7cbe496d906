#pragma once

#include <emmintrin.h>

// The four-lane arithmetic of the texture sampler kernel, once as plain floats and once as SSE2
// registers. Both round every lane operation by itself (the files that use them are built
// without fused multiply-adds), so the two variants give the same bits.
namespace lumo {
namespace filtering {

struct PlainLanes {
    struct V {
        float v[4];
    };
    static V load(const float* p) { return V{{p[0], p[1], p[2], p[3]}}; }
    static V set(float a, float b, float c, float d) { return V{{a, b, c, d}}; }
    static V zero() { return set(0.0f, 0.0f, 0.0f, 0.0f); }
    static V add(const V& a, const V& b) {
        return V{{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
    }
    static V mul(const V& a, const V& b) {
        return V{{a.v[0] * b.v[0], a.v[1] * b.v[1], a.v[2] * b.v[2], a.v[3] * b.v[3]}};
    }
    static float alpha(const V& a) { return a.v[3]; }
    static void store(const V& a, float* out) {
        for (int i = 0; i < 4; ++i) {
            out[i] = a.v[i];
        }
    }
};

struct Sse2Lanes {
    using V = __m128;
    static V load(const float* p) { return _mm_loadu_ps(p); }
    static V set(float a, float b, float c, float d) { return _mm_setr_ps(a, b, c, d); }
    static V zero() { return _mm_setzero_ps(); }
    static V add(V a, V b) { return _mm_add_ps(a, b); }
    static V mul(V a, V b) { return _mm_mul_ps(a, b); }
    static float alpha(V a) { return _mm_cvtss_f32(_mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 3, 3, 3))); }
    static void store(V a, float* out) { _mm_storeu_ps(out, a); }
};

}  // namespace filtering
}  // namespace lumo
