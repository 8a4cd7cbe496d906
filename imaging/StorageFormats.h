#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "imaging/PixelFormat.h"
#include "imaging/PixelFormatTraits.h"

namespace lumo {
namespace imaging {

template <RawPixelFormat PF>
using StorageFormatTag = std::integral_constant<RawPixelFormat, PF>;

// Position of a format among the 21 storage formats, or -1.
constexpr int storageFormatIndex(RawPixelFormat format) {
    for (int i = 0; i < 21; ++i) {
        if (kStorageFormats[i] == format) {
            return i;
        }
    }
    return -1;
}

namespace detail {
template <class F, size_t... I>
bool forStorageFormat(RawPixelFormat format, F&& visit, std::index_sequence<I...>) {
    return ((format == kStorageFormats[I] ? (visit(StorageFormatTag<kStorageFormats[I]>()), true)
                                          : false) ||
            ...);
}
}  // namespace detail

// Calls `visit` with the tag of `format` when it is a storage format; whether it was.
template <class F>
bool forStorageFormat(RawPixelFormat format, F&& visit) {
    return detail::forStorageFormat(format, visit, std::make_index_sequence<21>());
}

}  // namespace imaging
}  // namespace lumo
