#pragma once

#include <cstdint>

#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

// The row converter of one pair of formats behind untyped pointers; strides in
// samples of each side.
using RowConverter = void (*)(void* dst, int64_t dstStride, const void* src, int64_t srcStride,
                              uint64_t width, uint64_t rows);

// The converter from `src` to `dst`, or null when either is not a conversion format.
RowConverter findRowConverter(RawPixelFormat dst, RawPixelFormat src);

}  // namespace imaging
}  // namespace lumo
