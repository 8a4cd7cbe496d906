#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/Half.h"

namespace lumo {
namespace imaging {

// The per-sample arithmetic of the reductions. Unsigned samples average with
// truncation and interpolate exactly in a wider integer; float samples compute
// in single precision; half samples round every intermediate result back to
// half, so their results match a half type with float arithmetic.
template <typename T>
struct ScalingArithmetic;

// Integer samples: `Wide` holds two or four samples, `Product` the exact
// interpolation p * W + (q - p) * w (which lies in 0 .. W * W, so unsigned
// wrap-around in the intermediate steps cancels out).
template <typename T, typename Wide, typename Product>
struct UnsignedScalingArithmetic {
    using Weight = T;
    static constexpr T kFullWeight = static_cast<T>(~T(0));

    static T mean2(T a, T b) { return static_cast<T>((Wide(a) + Wide(b)) >> 1); }
    static T mean4(T tl, T bl, T tr, T br) {
        return static_cast<T>((Wide(tl) + Wide(bl) + Wide(tr) + Wide(br)) >> 2);
    }
    static T interpolate(T p, T q, Weight w) {
        const Product full = kFullWeight;
        const Product exact = Product(p) * full + (Product(q) - Product(p)) * Product(w);
        return static_cast<T>(std::min<Product>(full, divideByFull(exact)));
    }
    // x / (2^k - 1) for 0 <= x <= (2^k - 1)^2 with shifts and adds only, so
    // that row loops vectorise: with x = qD + r the sum below is q 2^k plus
    // less than 2^k.
    static Product divideByFull(Product x) {
        constexpr int kBits = 8 * sizeof(T);
        return (x + 1 + (x >> kBits)) >> kBits;
    }
    // Truncated and saturated: a 32-bit full weight rounds up to 2^32 in float.
    static Weight weight(float scaled) {
        const uint64_t value = static_cast<uint64_t>(scaled);
        return static_cast<Weight>(std::min<uint64_t>(value, kFullWeight));
    }
    static float fullWeightAsFloat() { return static_cast<float>(kFullWeight); }

    static float toFloat(T value) { return static_cast<float>(static_cast<uint64_t>(value)); }
    static T fromFloat(float value) { return weight(value); }
};

template <>
struct ScalingArithmetic<uint8_t> : UnsignedScalingArithmetic<uint8_t, uint32_t, int32_t> {};
template <>
struct ScalingArithmetic<uint16_t> : UnsignedScalingArithmetic<uint16_t, uint32_t, uint32_t> {};
template <>
struct ScalingArithmetic<uint32_t> : UnsignedScalingArithmetic<uint32_t, uint64_t, uint64_t> {};

template <>
struct ScalingArithmetic<float> {
    using Weight = float;
    static constexpr float kFullWeight = 1.0f;

    static float mean2(float a, float b) { return (a + b) * 0.5f; }
    static float mean4(float tl, float bl, float tr, float br) {
        return (((tl + bl) + tr) + br) * 0.25f;
    }
    static float interpolate(float p, float q, Weight w) { return (q - p) * w + p; }
    static Weight weight(float scaled) { return scaled; }
    static float fullWeightAsFloat() { return 1.0f; }

    static float toFloat(float value) { return value; }
    static float fromFloat(float value) { return value; }
};

template <>
struct ScalingArithmetic<half> {
    using Weight = half;
    static constexpr half kFullWeight = half{0x3C00};

    static half add(half a, half b) { return floatToHalf(halfToFloat(a) + halfToFloat(b)); }

    static half mean2(half a, half b) { return floatToHalf(halfToFloat(add(a, b)) * 0.5f); }
    static half mean4(half tl, half bl, half tr, half br) {
        return floatToHalf(halfToFloat(add(add(add(tl, bl), tr), br)) * 0.25f);
    }
    static half interpolate(half p, half q, Weight w) {
        const half difference = floatToHalf(halfToFloat(q) - halfToFloat(p));
        return add(p, floatToHalf(halfToFloat(difference) * halfToFloat(w)));
    }
    static Weight weight(float scaled) { return floatToHalf(scaled); }
    static float fullWeightAsFloat() { return halfToFloat(kFullWeight); }

    static float toFloat(half value) { return halfToFloat(value); }
    static half fromFloat(float value) { return floatToHalf(value); }
};

}  // namespace imaging
}  // namespace lumo
