// A plain scalar model of the format-converting copy, written from the conversion
// rules, against which the library's copies are compared.
#ifndef CLASSIC_TILE_TESTS_COPYREFERENCE_H
#define CLASSIC_TILE_TESTS_COPYREFERENCE_H

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "classic/tile/tests/TestTiles.h"

namespace lbtest {

// Casting a double outside the range of the integer type is undefined in C++, so NaN and both ends
// are settled before the cast. 2.9 gives 2, -2.9 gives -2, 1e300 gives INT32_MAX.
inline int32_t truncTo32(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 2147483647.0) {
        return INT32_MAX;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(std::trunc(v));
}

inline int64_t truncTo64(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // The bound is 2^63 because INT64_MAX has no exact double; the first double that does not fit
    // is 2^63 itself.
    if (v >= 9223372036854775808.0) {
        return INT64_MAX;
    }
    if (v <= -9223372036854775808.0) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(std::trunc(v));
}

// Negative values take the signed route and wrap: -1.0 becomes 2^64 - 1, and anything at or below
// -2^63 becomes 2^63.
inline uint64_t truncToU64(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= 18446744073709551616.0) {
        return UINT64_MAX;
    }
    if (v >= 0) {
        return static_cast<uint64_t>(std::trunc(v));
    }
    return static_cast<uint64_t>(truncTo64(v));
}

// Truncated and clamped to 0 ... hi; NaN gives 0.
template <class S>
int32_t saturate(S product, int32_t hi) {
    // Written as a negation so that NaN, which fails every comparison, lands here together with
    // zero and negatives.
    if (!(product > 0)) {
        return 0;
    }
    // Compared in S before the cast, so the cast below only sees values that fit.
    if (product >= static_cast<S>(hi)) {
        return hi;
    }
    return static_cast<int32_t>(product);
}

// Goes through the unsigned type of the same width, which reduces modulo its range: 300 as int8_t
// gives 44, 40000 as int16_t gives -25536.
template <class T, class I>
T lowBits(I v) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(v));
}

// The conversion of one sample for the two-, three-, RGB and four-channel copies.
template <class S, class T>
T convertSample(S v) {
    // Equal types pass through untouched, so floats outside 0 ... 1 are not clamped.
    if constexpr (std::is_same_v<S, T>) {
        return v;
    } else if constexpr (std::is_integral_v<S>) {
        if constexpr (std::is_floating_point_v<T>) {
            // Integers are normalised by their own maximum: 128 of uint8_t becomes 128/255.
            return static_cast<T>(v) / static_cast<T>(std::numeric_limits<S>::max());
        } else if constexpr (std::is_same_v<S, uint8_t> && std::is_same_v<T, uint16_t>) {
            // A shift, not a full-range scale: 255 becomes 65280, not 65535.
            return static_cast<T>(v * 256);
        } else if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<T, uint8_t>) {
            return static_cast<T>(v / 256);
        } else if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(S)) {
            // Signed targets no wider than the source take the low bits: 0x12FF into int8_t is
            // 0xFF, which is -1.
            return lowBits<T>(v);
        } else {
            return static_cast<T>(v);
        }
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        // The product is truncated without rounding, so 0.5 gives 127; greyOf rounds and gives
        // 128.
        return static_cast<T>(saturate<S>(v * static_cast<S>(255), 255));
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<T>(saturate<S>(v * static_cast<S>(65535), 65535));
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        // Passing through 64 bits keeps 3e9 intact, where a 32-bit signed step would clamp it;
        // -1.0 wraps to 4294967295.
        return static_cast<T>(static_cast<uint64_t>(truncTo64(v)));
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        return truncToU64(v);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return truncTo64(v);
    } else if constexpr (std::is_integral_v<T>) {
        // Clamps to 32 bits first and then keeps the low bits, so 1e30 into int8_t is the low byte
        // of INT32_MAX, -1.
        return lowBits<T>(truncTo32(v));
    } else {
        return static_cast<T>(v);
    }
}

// The grey value of a single-channel copy from red, green and blue.
template <class S, class T>
T greyOf(S r, S g, S b) {
    if constexpr (std::is_integral_v<S>) {
        // Summed in 64 bits, since three uint32_t samples can exceed 32 bits.
        const uint64_t sum = uint64_t{r} + g + b;
        if constexpr (std::is_same_v<S, uint8_t> && std::is_same_v<T, uint16_t>) {
            // Multiplying before dividing keeps the fraction of the mean: a sum of 61 gives 5205,
            // while 61 / 3 * 256 would give 5120.
            return static_cast<T>(256 * sum / 3);
        } else if constexpr (std::is_same_v<S, uint16_t> && std::is_same_v<T, uint8_t>) {
            // 768 is 3 * 256, the mean and the high byte in one division.
            return static_cast<T>(sum / 768);
        } else if constexpr (std::is_floating_point_v<T>) {
            // Unlike convertSample, the grey mean is not normalised: three samples of 255 give
            // 255.0.
            return static_cast<T>(sum / 3);
        } else {
            return lowBits<T>(sum / 3);
        }
    } else {
        // The order of additions matters, because float rounding can make the mean of three equal
        // values differ from the value.
        const S mean = ((r + g) + b) / static_cast<S>(3);
        if constexpr (std::is_same_v<T, uint8_t>) {
            return static_cast<T>(
                saturate<S>(mean * static_cast<S>(255) + static_cast<S>(0.5), 255));
        } else if constexpr (std::is_same_v<T, uint16_t>) {
            return static_cast<T>(
                saturate<S>(mean * static_cast<S>(65535) + static_cast<S>(0.5), 65535));
        } else {
            return convertSample<S, T>(mean);
        }
    }
}

// Which stored channel plays red, green and blue (roles 0, 1, 2).
inline int roleChannel(lbChannelDetails details, int role) {
    const int n = static_cast<int>(details >> 16);
    // Sources with one or two channels feed channel 0 to all three roles; a second channel is
    // ignored.
    if (n < 3) {
        return 0;
    }
    // Code 2 stores blue first, so red and blue swap places and green stays at 1.
    if ((details & 0xFFFF) == 2) {
        return 2 - role;
    }
    return role;
}

// The expected target after copying `source` into it as lbCopyTile2Tile does, for
// channel arrangements that the copy accepts.
template <class S, class T>
void referenceCopy(const TestTile& source, const lbRect* region, int offX, int offY,
                   TestTile& target) {
    const lbTile& s = *source.tile();
    const lbTile& t = *target.tile();
    lbRect r = s.rect;
    if (region) {
        lbIntersect2(&r, region, &r);
    }
    const bool rgbTarget = t.channelDetails == 0x30001 || t.channelDetails == 0x30002;
    const bool greyTarget =
        t.channelDetails == 0x10001 || (!rgbTarget && (t.channelDetails >> 16) == 1);
    const int n = static_cast<int>(t.channelDetails >> 16);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            // Region and source bounds apply in source coordinates; the offset then moves the
            // pixel, and those that miss the target are skipped.
            const int tx = x + offX, ty = y + offY;
            if (tx < t.rect.x || ty < t.rect.y || tx >= t.rect.x + t.rect.width ||
                ty >= t.rect.y + t.rect.height) {
                continue;
            }
            if (rgbTarget) {
                for (int role = 0; role < 3; ++role) {
                    S v = source.get<S>(x, y, roleChannel(s.channelDetails, role));
                    target.set<T>(tx, ty, roleChannel(t.channelDetails, role),
                                  convertSample<S, T>(v));
                }
            } else if (greyTarget) {
                const lbChannelDetails d = s.channelDetails;
                target.set<T>(tx, ty, 0,
                              greyOf<S, T>(source.get<S>(x, y, roleChannel(d, 0)),
                                           source.get<S>(x, y, roleChannel(d, 1)),
                                           source.get<S>(x, y, roleChannel(d, 2))));
            } else {
                for (int k = 0; k < n; ++k) {
                    // Channels go by storage position, without roles: 0x30002 into 0x30004 does
                    // not swap red and blue.
                    target.set<T>(tx, ty, k, convertSample<S, T>(source.get<S>(x, y, k)));
                }
            }
        }
    }
}

}  // namespace lbtest

#endif
