#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

template <RawPixelFormat PF>
using KernelFormatTag = std::integral_constant<RawPixelFormat, PF>;

namespace detail {
template <class F, size_t... I>
bool visitKernelFormat(RawPixelFormat format, F& visit, std::index_sequence<I...>) {
    return ((format == kKernelFormats[I] ? (visit(KernelFormatTag<kKernelFormats[I]>()), true)
                                         : false) ||
            ...);
}
}  // namespace detail

// How a CPU kernel selects its instantiation once per tile: `visit` is called
// with the tag of the kernel format; any other format is reported and runs the
// float RGB instantiation.
template <class F>
void dispatchKernelFormat(RawPixelFormat format, F&& visit) {
    if (!detail::visitKernelFormat(format, visit, std::make_index_sequence<13>())) {
        LUMO_FAIL("false Pixel format not handled! Defaulting to PfRGB32F");
        visit(KernelFormatTag<PfRGB32F>());
    }
}

}  // namespace imaging
}  // namespace lumo
