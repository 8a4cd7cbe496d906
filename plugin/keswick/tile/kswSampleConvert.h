// The per-sample conversions of Keswick's copy families. Integers and floating values
// beyond the destination's range clamp to its nearest end (truncating toward zero),
// NaN gives 0; the only scalings are 8 <-> 16 bits by 256 and, in the RGB family,
// unsigned integers onto 0 to 1.
#ifndef PLUGIN_KESWICK_TILE_KSWSAMPLECONVERT_H
#define PLUGIN_KESWICK_TILE_KSWSAMPLECONVERT_H

#include <cstdint>
#include <limits>
#include <type_traits>

namespace keswick {

template <typename D>
inline D clampInteger(int64_t v) {
    if constexpr (std::is_floating_point_v<D>) {
        return static_cast<D>(v);
    } else if constexpr (sizeof(D) == 8) {
        return std::is_unsigned_v<D> && v < 0 ? 0 : static_cast<D>(v);
    } else {
        const int64_t lo = std::numeric_limits<D>::min(), hi = std::numeric_limits<D>::max();
        return static_cast<D>(v < lo ? lo : (v > hi ? hi : v));
    }
}

template <typename D>
inline D clampFloating(double v) {
    if constexpr (std::is_floating_point_v<D>) {
        return static_cast<D>(v);
    } else {
        if (v != v) {
            return 0;
        }
        // Both ends as doubles: the upper one of the 64-bit types rounds up to 2^63 or
        // 2^64, which no value below it reaches, so the cast below stays in range.
        const double lo = static_cast<double>(std::numeric_limits<D>::min());
        const double hi = static_cast<double>(std::numeric_limits<D>::max());
        if (v <= lo) {
            return std::numeric_limits<D>::min();
        }
        if (v >= hi) {
            return std::numeric_limits<D>::max();
        }
        return static_cast<D>(v);
    }
}

// One channel: the average of red, green and blue, unscaled but for 8 <-> 16 bits.
template <typename S, typename D>
inline D grayValue(S red, S green, S blue) {
    if constexpr (std::is_integral_v<S>) {
        const int64_t sum = static_cast<int64_t>(red) + green + blue;
        if constexpr (std::is_same_v<S, uint8_t> && std::is_same_v<D, uint16_t>) {
            return static_cast<D>(256 * sum / 3);
        } else if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<D, uint8_t>) {
            return static_cast<D>(sum / 768);
        } else {
            return clampInteger<D>(sum / 3);
        }
    } else {
        const S average = ((red + green) + blue) / static_cast<S>(3);
        return clampFloating<D>(average);
    }
}

// One colour sample of the RGB family.
template <typename S, typename D>
inline D rgbValue(S v) {
    if constexpr (std::is_integral_v<S>) {
        if constexpr (std::is_same_v<S, uint8_t> && std::is_same_v<D, uint16_t>) {
            return static_cast<D>(v * 256);
        } else if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<D, uint8_t>) {
            return static_cast<D>(v >> 8);
        } else if constexpr (std::is_floating_point_v<D>) {
            return static_cast<D>(v) / static_cast<D>(sizeof(S) == 1 ? 255 : 65535);
        } else {
            return clampInteger<D>(v);
        }
    } else if constexpr (std::is_same_v<D, uint8_t> || std::is_same_v<D, uint16_t>) {
        constexpr S range = static_cast<S>(sizeof(D) == 1 ? 255 : 65535);
        return clampFloating<D>(v * range);
    } else {
        return clampFloating<D>(v);
    }
}

}  // namespace keswick

#endif
