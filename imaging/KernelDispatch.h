#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

template <RawPixelFormat PF>
using KernelFormatTag = std::integral_constant<RawPixelFormat, PF>;

namespace detail {
template <const auto& Formats, class F, size_t... I>
bool visitListedFormat(RawPixelFormat format, F& visit, std::index_sequence<I...>) {
    return ((format == Formats[I] ? (visit(KernelFormatTag<Formats[I]>()), true) : false) || ...);
}
}  // namespace detail

// Calls `visit` with the tag of `format` when the constant array `Formats` lists it, and returns
// whether it did. Code instantiated per format selects its instantiation with it once per tile,
// row or image, never per pixel.
template <const auto& Formats, class F>
bool visitFormat(RawPixelFormat format, F&& visit) {
    return detail::visitListedFormat<Formats>(format, visit,
                                              std::make_index_sequence<std::size(Formats)>());
}

// Whether the constant array `Formats` lists `format`.
template <const auto& Formats>
bool listsFormat(RawPixelFormat format) {
    return visitFormat<Formats>(format, [](auto) {});
}

// How a CPU kernel selects its instantiation once per tile: `visit` is called with the tag of
// the format among `Formats` (the kernel formats unless given); any other format is reported
// and runs the float RGB instantiation.
template <const auto& Formats = kKernelFormats, class F>
void dispatchKernelFormat(RawPixelFormat format, F&& visit) {
    if (!visitFormat<Formats>(format, visit)) {
        LUMO_FAIL_MSG("false", "Pixel format not handled! Defaulting to PfRGB32F");
        visit(KernelFormatTag<PfRGB32F>());
    }
}

}  // namespace imaging
}  // namespace lumo
