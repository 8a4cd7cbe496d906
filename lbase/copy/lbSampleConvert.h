#pragma once
// The per-sample rules of the copy. 8- and 16-bit unsigned and the float types convert as
// normalised values (8 and 16 bits by shifting, integers into floats by dividing, floats into
// them by scaling, rounding half up and saturating); every other pair converts as a plain
// number, truncated toward zero through an intermediate that is clamped first, so that no
// value (NaN, infinities, huge values) reaches an undefined conversion. NaN gives 0.

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace lbcopy {

template <typename T>
inline T load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
inline void store(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

// Truncation toward zero into I, clamped to I's range; NaN gives 0.
template <typename I, typename F>
inline I truncClamped(F v) {
    constexpr F lo = F(std::numeric_limits<I>::min());
    constexpr F hi = F(std::numeric_limits<I>::max());
    if (!(v == v)) {
        return 0;
    }
    if (v <= lo) {
        return std::numeric_limits<I>::min();
    }
    return v >= hi ? std::numeric_limits<I>::max() : I(v);
}

// t = v * scale + 0.5 in v's precision, saturated to [0, hi]; NaN gives 0. Written as a
// maximum and minimum so that row loops vectorise.
template <typename F>
inline int32_t saturateScaled(F v, F scale, F hi) {
    F t = v * scale + F(0.5);
    t = t > F(0) ? t : F(0);
    t = t < hi ? t : hi;
    return int32_t(t);
}

template <typename F>
inline uint64_t truncToUInt64(F v) {
    constexpr F twoTo63 = F(9223372036854775808.0);
    if (v >= twoTo63) {
        return v >= F(18446744073709551616.0) ? UINT64_MAX
                                              : (uint64_t(v - twoTo63) | (uint64_t(1) << 63));
    }
    return uint64_t(truncClamped<int64_t>(v));
}

// The rule of the multi-channel families for the pair (S, D).
template <typename S, typename D>
inline D convert(S s) {
    if constexpr (std::is_floating_point_v<S>) {
        if constexpr (std::is_same_v<D, uint8_t>) {
            return D(saturateScaled<S>(s, S(255), S(255)));
        } else if constexpr (std::is_same_v<D, uint16_t>) {
            return D(saturateScaled<S>(s, S(65535), S(65535)));
        } else if constexpr (std::is_same_v<D, uint32_t>) {
            return D(uint64_t(truncClamped<int64_t>(s)));
        } else if constexpr (std::is_same_v<D, uint64_t>) {
            return truncToUInt64(s);
        } else if constexpr (std::is_same_v<D, int64_t>) {
            return truncClamped<int64_t>(s);
        } else if constexpr (std::is_integral_v<D>) {
            return D(truncClamped<int32_t>(s));
        } else {
            return D(s);
        }
    } else if constexpr (std::is_floating_point_v<D>) {
        return D(s) / D(std::is_same_v<S, uint8_t> ? 255 : 65535);
    } else if constexpr (std::is_same_v<S, uint8_t> && std::is_same_v<D, uint16_t>) {
        return D(s << 8);
    } else if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<D, uint8_t>) {
        return D(s >> 8);
    } else {
        // Zero extension, or the lower bits read as a signed value.
        return D(s);
    }
}

// The rule of the single-channel family: the mean of red, green and blue. Integer sums are
// exact and divisions round down; float sums are formed in the source's precision. Floats
// and 8- and 16-bit unsigned convert as normalised values, as in the other families.
template <typename S, typename D>
inline D grey(S r, S g, S b) {
    if constexpr (std::is_floating_point_v<S>) {
        const S sum = (r + g) + b;
        if constexpr (std::is_same_v<D, uint8_t>) {
            return D(saturateScaled<S>(sum, S(85), S(255)));
        } else if constexpr (std::is_same_v<D, uint16_t>) {
            return D(saturateScaled<S>(sum, S(21845), S(65535)));
        } else {
            return convert<S, D>(sum / S(3));
        }
    } else {
        const uint64_t sum = uint64_t(r) + g + b;
        if constexpr (std::is_same_v<D, float>) {
            return float(sum) * (std::is_same_v<S, uint8_t> ? 1.0f / 765.0f : 1.0f / 196605.0f);
        } else if constexpr (std::is_same_v<D, double>) {
            return double(sum) / (std::is_same_v<S, uint8_t> ? 765.0 : 196605.0);
        } else if constexpr (std::is_same_v<S, uint8_t> && std::is_same_v<D, uint16_t>) {
            return D(sum * 256 / 3);
        } else if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<D, uint8_t>) {
            return D(sum / 768);
        } else {
            return D(sum / 3);
        }
    }
}

}  // namespace lbcopy
