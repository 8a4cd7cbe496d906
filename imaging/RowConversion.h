#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "imaging/PixelFormatTraits.h"
#include "imaging/SampleConversion.h"

// The row converters of every ordered pair of conversion formats: the channel
// mapping and the sample rule are fixed at compile time, so the inner loop
// holds no format test.
namespace lumo {
namespace imaging {

// One pixel: a one-channel destination takes red; R and A sources go to red
// with green and blue 0, L sources to all three; missing alpha is full.
template <RawPixelFormat S, RawPixelFormat D>
inline void convertPixel(SampleOf<D>* dst, const SampleOf<S>* src) {
    using Src = PixelFormatTraits<S>;
    using Dst = PixelFormatTraits<D>;
    using TD = SampleOf<D>;
    if constexpr (Dst::channels == 1) {
        dst[0] = convertSample<TD>(src[Src::channels == 1 ? 0 : Src::red]);
    } else if constexpr (Src::channels == 1) {
        const TD v = convertSample<TD>(src[0]);
        const TD other = Src::luminance ? v : zeroSample<TD>();
        dst[Dst::red] = v;
        dst[1] = other;
        dst[Dst::blue] = other;
        if constexpr (Dst::channels == 4) {
            dst[3] = fullSample<TD>();
        }
    } else {
        dst[Dst::red] = convertSample<TD>(src[Src::red]);
        dst[1] = convertSample<TD>(src[1]);
        dst[Dst::blue] = convertSample<TD>(src[Src::blue]);
        if constexpr (Dst::channels == 4) {
            if constexpr (Src::channels == 4) {
                dst[3] = convertSample<TD>(src[3]);
            } else {
                dst[3] = fullSample<TD>();
            }
        }
    }
}

// Converts `rows` rows of `width` pixels; strides are in samples of each side.
// The samples between a row's last pixel and the next row are left alone.
template <RawPixelFormat S, RawPixelFormat D>
void convertRows(SampleOf<D>* dst, int64_t dstStride, const SampleOf<S>* src, int64_t srcStride,
                 uint64_t width, uint64_t rows) {
    constexpr uint32_t srcStep = PixelFormatTraits<S>::channels;
    constexpr uint32_t dstStep = PixelFormatTraits<D>::channels;
    for (uint64_t r = 0; r < rows; ++r) {
        const SampleOf<S>* __restrict in = src + static_cast<int64_t>(r) * srcStride;
        SampleOf<D>* __restrict out = dst + static_cast<int64_t>(r) * dstStride;
        if constexpr (S == D) {
            std::memcpy(out, in, width * srcStep * sizeof(SampleOf<S>));
        } else {
            for (uint64_t x = 0; x < width; ++x) {
                convertPixel<S, D>(out + x * dstStep, in + x * srcStep);
            }
        }
    }
}

}  // namespace imaging
}  // namespace lumo
