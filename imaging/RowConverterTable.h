#pragma once

// The selection of row converters, included only by the files that instantiate
// them; each of those covers the destinations of one sample type so that the
// 676 instantiations compile in parallel.

#include "imaging/RowConversion.h"
#include "imaging/RowConverter.h"

namespace lumo {
namespace imaging {
namespace detail {

template <RawPixelFormat S, RawPixelFormat D>
void convertRowsUntyped(void* dst, int64_t dstStride, const void* src, int64_t srcStride,
                        uint64_t width, uint64_t rows) {
    convertRows<S, D>(static_cast<SampleOf<D>*>(dst), dstStride,
                      static_cast<const SampleOf<S>*>(src), srcStride, width, rows);
}

template <RawPixelFormat D, RawPixelFormat... Sources>
RowConverter rowConverterFromAny(RawPixelFormat src) {
    RowConverter found = nullptr;
    (void)((src == Sources ? (found = &convertRowsUntyped<Sources, D>, true) : false) || ...);
    return found;
}

template <RawPixelFormat D>
RowConverter rowConverterTo(RawPixelFormat src) {
    return rowConverterFromAny<D, PfR8, PfR16, PfR16F, PfR32, PfR32F, PfRGB8, PfRGB16, PfRGB16F,
                               PfRGB32, PfRGB32F, PfA8, PfA16, PfA16F, PfA32, PfA32F, PfRGBA8,
                               PfRGBA16, PfRGBA16F, PfRGBA32, PfRGBA32F, PfL8, PfL16, PfL16F, PfL32,
                               PfL32F, PfBGRA8>(src);
}

template <RawPixelFormat... Destinations>
RowConverter rowConverterAmong(RawPixelFormat dst, RawPixelFormat src) {
    RowConverter found = nullptr;
    (void)((dst == Destinations ? (found = rowConverterTo<Destinations>(src), true) : false) ||
           ...);
    return found;
}

// One per destination sample type, each in its own file.
RowConverter rowConverterTo8u(RawPixelFormat dst, RawPixelFormat src);
RowConverter rowConverterTo16u(RawPixelFormat dst, RawPixelFormat src);
RowConverter rowConverterTo16f(RawPixelFormat dst, RawPixelFormat src);
RowConverter rowConverterTo32u(RawPixelFormat dst, RawPixelFormat src);
RowConverter rowConverterTo32f(RawPixelFormat dst, RawPixelFormat src);

}  // namespace detail
}  // namespace imaging
}  // namespace lumo
