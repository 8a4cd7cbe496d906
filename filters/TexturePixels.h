#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "imaging/Half.h"

// Samples of the texture filters' image formats as floats and back: integers over their
// range, half and float samples as they are, with a sample that is not a number read as 0.
namespace lumo {
namespace filtering {
namespace texturekernel {

template <typename T>
float toUnit(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return static_cast<float>(v) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<float>(v) / 65535.0f;
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        const float f = lumo::imaging::halfToFloat(v);
        return std::isnan(f) ? 0.0f : f;
    } else {
        return std::isnan(v) ? 0.0f : v;
    }
}

// Integer samples are clamped and rounded (a NaN gives 0); float samples are stored as they
// are.
template <typename T>
T fromUnit(float r) {
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>) {
        constexpr float kMax = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
        if (!(r >= 0.0f)) {
            return T(0);
        }
        if (r > 1.0f) {
            return static_cast<T>(kMax);
        }
        return static_cast<T>(r * kMax + 0.5f);
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(r);
    } else {
        return r;
    }
}

}  // namespace texturekernel
}  // namespace filtering
}  // namespace lumo
