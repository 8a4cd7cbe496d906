#pragma once

// A plain scalar statement of the conversion rules, written apart from the
// kernels so that the tests compare two independent readings of them. Samples
// travel as their bit patterns in 32 bits.

#include <glm/detail/type_half.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {
namespace reference {

enum class Kind { U8, U16, U32, F16, F32 };

inline Kind kindOf(RawPixelFormat pf) {
    const uint32_t bits = RAW_PF_EXTRACT_BITS(pf);
    if (RAW_PF_EXTRACT_TYPE(pf) == RAW_PF_FLOAT) {
        return bits == 16 ? Kind::F16 : Kind::F32;
    }
    return bits == 8 ? Kind::U8 : bits == 16 ? Kind::U16 : Kind::U32;
}

inline float asFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

inline uint32_t asBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

inline uint32_t maxOf(Kind kind) {
    return kind == Kind::U8 ? 255u : kind == Kind::U16 ? 65535u : 4294967295u;
}

inline uint32_t fullBits(Kind kind) {
    switch (kind) {
        case Kind::F16:
            return 0x3C00;
        case Kind::F32:
            return asBits(1.0f);
        default:
            return maxOf(kind);
    }
}

// glm's conversion, except that a zero result is +0 whatever the sign of the value.
inline uint32_t toHalf(float f) {
    const uint32_t bits = static_cast<uint16_t>(glm::detail::toFloat16(f));
    return (bits & 0x7FFFu) == 0 ? 0u : bits;
}

inline float fromHalf(uint32_t bits) {
    return glm::detail::toFloat32(static_cast<glm::detail::hdata>(bits));
}

// Float to an unsigned type: NaN and negatives 0, above one the maximum, else
// the single-precision x * S + 0.5, truncated.
inline uint32_t floatToUnsigned(float x, Kind to) {
    if (std::isnan(x) || x < 0.0f) {
        return 0;
    }
    if (x > 1.0f || (to == Kind::U32 && x == 1.0f)) {
        return maxOf(to);
    }
    const float scale = to == Kind::U8 ? 255.0f : to == Kind::U16 ? 65535.0f : 4294967296.0f;
    volatile float scaled = x * scale;
    volatile float biased = scaled + 0.5f;
    return static_cast<uint32_t>(biased);
}

inline float unsignedToFloat(uint32_t v, Kind from) {
    switch (from) {
        case Kind::U8:
            return static_cast<float>(v) / 255.0f;
        case Kind::U16:
            return static_cast<float>(v) / 65535.0f;
        default:
            return static_cast<float>(v) * static_cast<float>(1.0 / 4294967295.0);
    }
}

inline uint32_t unsignedToUnsigned(uint32_t v, Kind from, Kind to) {
    const double k16 = 1.0 / 65535.0;
    const double k32 = 1.0 / 4294967295.0;
    if (from == Kind::U8) {
        return to == Kind::U16 ? v * 257u : v * 16843009u;
    }
    if (from == Kind::U16) {
        return to == Kind::U32 ? v * 65537u : static_cast<uint32_t>(std::trunc(v * k16 * 255.0));
    }
    return static_cast<uint32_t>(std::trunc(v * k32 * (to == Kind::U8 ? 255.0 : 65535.0)));
}

inline bool isUnsigned(Kind kind) {
    return kind == Kind::U8 || kind == Kind::U16 || kind == Kind::U32;
}

inline uint32_t sample(uint32_t bits, Kind from, Kind to) {
    if (from == to) {
        return bits;
    }
    if (isUnsigned(from) && isUnsigned(to)) {
        return unsignedToUnsigned(bits, from, to);
    }
    if (isUnsigned(from)) {
        const float f = unsignedToFloat(bits, from);
        return to == Kind::F32 ? asBits(f) : toHalf(f);
    }
    const float x = from == Kind::F16 ? fromHalf(bits) : asFloat(bits);
    if (to == Kind::F32) {
        return asBits(x);
    }
    if (to == Kind::F16) {
        return toHalf(x);
    }
    return floatToUnsigned(x, to);
}

// Channel letters of a format in memory order, for example "BGRA".
inline std::string lettersOf(RawPixelFormat pf) {
    const uint32_t code = pf;
    if (RAW_PF_EXTRACT_NUM_CHANNELS(code) == 1) {
        return code & 0x40000 ? "A" : code & 0x80000 ? "L" : "R";
    }
    std::string letters = RAW_PF_EXTRACT_NUM_CHANNELS(code) == 3 ? "RGB" : "RGBA";
    if (code & 0x100000) {
        std::swap(letters[0], letters[2]);
    }
    return letters;
}

// The destination pixel of one source pixel, sample by sample.
inline void pixel(RawPixelFormat srcFormat, const uint32_t* src, RawPixelFormat dstFormat,
                  uint32_t* dst) {
    const std::string from = lettersOf(srcFormat);
    const std::string to = lettersOf(dstFormat);
    const Kind fromKind = kindOf(srcFormat);
    const Kind toKind = kindOf(dstFormat);
    for (size_t c = 0; c < to.size(); ++c) {
        const char letter = to.size() == 1 ? 'R' : to[c];
        if (from.size() == 1) {
            if (letter == 'R' || (from == "L" && letter != 'A')) {
                dst[c] = sample(src[0], fromKind, toKind);
            } else {
                dst[c] = letter == 'A' ? fullBits(toKind) : 0;
            }
            continue;
        }
        const size_t at = from.find(letter);
        dst[c] = at == std::string::npos ? fullBits(toKind) : sample(src[at], fromKind, toKind);
    }
}

}  // namespace reference
}  // namespace imaging
}  // namespace lumo
