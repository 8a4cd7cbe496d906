/*
 * Computes the expected results of image reductions one pixel at a time, with no tiles or
 * rectangles. Samples<T> supplies the arithmetic for a sample type, and halve, interpolate and box
 * apply it channel by channel to Flat images; reduce chains halve and interpolate. The tests
 * compare results exactly, so the order of additions, the points of rounding and the
 * horizontal-before-vertical order are part of what is specified. No function checks its
 * arguments: sizes and factors must be positive.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "imaging/Half.h"
#include "imaging/ImageScalingOps.h"

// Plain scalar references for the reductions: flat images, one pixel after
// the other, the arithmetic written out from its definition per sample type.
namespace lumo {
namespace imaging {
namespace reference {

template <typename T, int N>
struct Flat {
    int width = 0;
    int height = 0;
    std::vector<T> samples;

    Flat(int w, int h) : width(w), height(h), samples(static_cast<size_t>(w) * h * N) {}
    T& at(int x, int y, int c) { return samples[(static_cast<size_t>(y) * width + x) * N + c]; }
    const T& at(int x, int y, int c) const {
        return samples[(static_cast<size_t>(y) * width + x) * N + c];
    }
};

// Left undefined, so a sample type without a specialization fails to compile.
template <typename T>
struct Samples;

// Unsigned samples: exact integer means and interpolation in 128 bits.
template <typename T>
struct UnsignedSamples {
    using Weight = T;
    static constexpr unsigned __int128 kW = static_cast<T>(~T(0));
    static T random(std::mt19937& rng) {
        return static_cast<T>(std::uniform_int_distribution<uint64_t>(0, kW)(rng));
    }
    // Widened before adding, so two samples of 4000000000 do not wrap; the division truncates,
    // giving 3 for 3 and 4.
    static T mean2(T a, T b) { return static_cast<T>((uint64_t(a) + b) / 2); }
    static T mean4(T tl, T bl, T tr, T br) {
        return static_cast<T>((uint64_t(tl) + bl + tr + br) / 4);
    }
    static T lerp(T p, T q, Weight w) {
        // Signed, since q may lie below p. With 8-bit samples p = 100, q = 200 and w = 128, this
        // is 25500 + 12800 = 38300, and 38300 / 255 truncates to 150.
        const __int128 exact = __int128(p) * __int128(kW) + (__int128(q) - __int128(p)) * w;
        return static_cast<T>(std::min<__int128>(__int128(kW), exact / __int128(kW)));
    }
    static Weight weight(uint64_t frac) {
        if (sizeof(T) == 1) {
            return static_cast<T>(frac);
        }
        if (sizeof(T) == 2) {
            return static_cast<T>(257 * frac);
        }
        // 4294967295.0f rounds to 2^32, so frac = 255 yields a product that does not fit uint32_t;
        // the comparison below returns the maximum instead of making an undefined cast.
        const float product = static_cast<float>(frac) / 255.0f * 4294967295.0f;
        return product >= 4294967295.0f ? T(~T(0)) : static_cast<T>(product);
    }
    static Weight full() { return T(~T(0)); }
    static float toFloat(T v) { return static_cast<float>(v); }
    // Only the 32-bit limit is tested; narrower types rely on the value, a mean of their own
    // samples, already being in range.
    static T fromFloat(float v) { return v >= 4294967295.0f ? T(~T(0)) : static_cast<T>(v); }
    static bool same(T a, T b) { return a == b; }
};

template <>
struct Samples<uint8_t> : UnsignedSamples<uint8_t> {};
template <>
struct Samples<uint16_t> : UnsignedSamples<uint16_t> {};
template <>
struct Samples<uint32_t> : UnsignedSamples<uint32_t> {};

template <>
struct Samples<float> {
    using Weight = float;
    static float random(std::mt19937& rng) {
        return std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(rng);
    }
    static float mean2(float a, float b) { return (a + b) * 0.5f; }
    // Float addition is not associative, so this order, left column before right, decides the last
    // bits.
    static float mean4(float tl, float bl, float tr, float br) {
        return (((tl + bl) + tr) + br) * 0.25f;
    }
    static float lerp(float p, float q, float w) { return (q - p) * w + p; }
    static float weight(uint64_t frac) { return static_cast<float>(frac) / 255.0f; }
    static float full() { return 1.0f; }
    static float toFloat(float v) { return v; }
    static float fromFloat(float v) { return v; }
    // Comparing bits lets a NaN match itself and tells -0.0 from 0.0.
    static bool same(float a, float b) { return floatBits(a) == floatBits(b); }
};

// Half samples: every operation in float, rounded back to half at once.
template <>
struct Samples<half> {
    using Weight = half;
    static half h(float v) { return floatToHalf(v); }
    static float f(half v) { return halfToFloat(v); }
    // The range keeps the sum of four samples within 8000, far below the half maximum of 65504, so
    // random images never overflow a mean.
    static half random(std::mt19937& rng) {
        return h(std::uniform_real_distribution<float>(-2000.0f, 2000.0f)(rng));
    }
    // The sum is rounded to half before halving, so 40000 + 40000 becomes infinity and stays so.
    static half mean2(half a, half b) { return h(f(h(f(a) + f(b))) * 0.5f); }
    static half mean4(half tl, half bl, half tr, half br) {
        return h(f(h(f(h(f(h(f(tl) + f(bl))) + f(tr))) + f(br))) * 0.25f);
    }
    static half lerp(half p, half q, half w) { return h(f(p) + f(h(f(h(f(q) - f(p))) * f(w)))); }
    static half weight(uint64_t frac) { return h(static_cast<float>(frac) / 255.0f); }
    static half full() { return h(1.0f); }
    static float toFloat(half v) { return f(v); }
    static half fromFloat(float v) { return h(v); }
    static bool same(half a, half b) { return a.bits == b.bits; }
};

// Equal size and seed give the same image again within a build, which the test helpers rely on to
// rebuild a source.
template <typename T, int N>
Flat<T, N> randomImage(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    Flat<T, N> image(width, height);
    for (T& sample : image.samples) {
        sample = Samples<T>::random(rng);
    }
    return image;
}

// Positions and weights of `count` destination samples taken from `size`.
template <typename T>
std::vector<std::pair<uint64_t, typename Samples<T>::Weight>> table(uint64_t count, uint64_t size) {
    std::vector<std::pair<uint64_t, typename Samples<T>::Weight>> result;
    for (uint64_t n = 0; n < count; ++n) {
        // For 3 samples from 2, n = 1 gives index 0 and frac 512 / 3 - 0 = 170. Rounding down
        // keeps frac at 255 or less.
        const uint64_t index = n * size / count;
        const uint64_t frac = n * size * 256 / count - 256 * index;
        // The last sample has no right neighbour, so the pair before it is used with full weight:
        // n = 2 in the same example becomes index 0, weight 1. Index 0 cannot step back, which
        // matters for a source of one sample.
        if (index >= size - 1 && index != 0) {
            result.emplace_back(index - 1, Samples<T>::full());
        } else {
            result.emplace_back(index, Samples<T>::weight(frac));
        }
    }
    return result;
}

// An odd last column or row is dropped: 7 pixels give 3. At least one direction must be set, as
// the final branch assumes vertical.
template <typename T, int N>
Flat<T, N> halve(const Flat<T, N>& src, bool horizontal, bool vertical) {
    Flat<T, N> out(horizontal ? src.width / 2 : src.width, vertical ? src.height / 2 : src.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < N; ++c) {
                T& o = out.at(x, y, c);
                if (horizontal && vertical) {
                    o = Samples<T>::mean4(src.at(2 * x, 2 * y, c), src.at(2 * x, 2 * y + 1, c),
                                          src.at(2 * x + 1, 2 * y, c),
                                          src.at(2 * x + 1, 2 * y + 1, c));
                } else if (horizontal) {
                    o = Samples<T>::mean2(src.at(2 * x, y, c), src.at(2 * x + 1, y, c));
                } else {
                    o = Samples<T>::mean2(src.at(x, 2 * y, c), src.at(x, 2 * y + 1, c));
                }
            }
        }
    }
    return out;
}

// Rows to `width`, then columns to `height`; an equal size is copied.
template <typename T, int N>
Flat<T, N> interpolate(const Flat<T, N>& src, int width, int height) {
    Flat<T, N> rows(width, src.height);
    const auto across = table<T>(width, src.width);
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < N; ++c) {
                const int i = static_cast<int>(across[x].first);
                rows.at(x, y, c) =
                    width == src.width
                        ? src.at(x, y, c)
                        : Samples<T>::lerp(src.at(i, y, c), src.at(i + 1, y, c), across[x].second);
            }
        }
    }
    Flat<T, N> out(width, height);
    const auto down = table<T>(height, src.height);
    for (int y = 0; y < height; ++y) {
        const int i = static_cast<int>(down[y].first);
        const int below = std::min(i + 1, src.height - 1);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < N; ++c) {
                out.at(x, y, c) =
                    height == src.height
                        ? rows.at(x, y, c)
                        : Samples<T>::lerp(rows.at(x, i, c), rows.at(x, below, c), down[y].second);
            }
        }
    }
    return out;
}

// For 100 x 30 to 10 x 10, both directions halve once to 50 x 15, width alone goes on to 25 and
// 12, and interpolation takes 12 x 15 to the target. A target of zero would never end the loops.
template <typename T, int N>
Flat<T, N> reduce(Flat<T, N> image, int width, int height) {
    const bool both = image.width >= 2 * width && image.height >= 2 * height;
    while (both && image.width >= 2 * width && image.height >= 2 * height) {
        image = halve(image, true, true);
    }
    while (image.width >= 2 * width) {
        image = halve(image, true, false);
    }
    while (image.height >= 2 * height) {
        image = halve(image, false, true);
    }
    return interpolate(image, width, height);
}

template <typename T, int N>
Flat<T, N> box(const Flat<T, N>& src, int factor) {
    Flat<T, N> out(src.width / factor, src.height / factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < N; ++c) {
                // Summed in float down each column in turn, even for half, and converted once at
                // the end; the order matters as soon as a partial sum has to be rounded.
                float sum = 0.0f;
                for (int dx = 0; dx < factor; ++dx) {
                    for (int dy = 0; dy < factor; ++dy) {
                        sum += Samples<T>::toFloat(src.at(factor * x + dx, factor * y + dy, c));
                    }
                }
                out.at(x, y, c) = Samples<T>::fromFloat(sum / static_cast<float>(factor * factor));
            }
        }
    }
    return out;
}

}  // namespace reference
}  // namespace imaging
}  // namespace lumo
