#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"

namespace kernel_testing {

// A block over pixels that the test owns: `Block` is one of the typed blocks, T its sample
// type; three channels per pixel, rows packed, origin (left, top), no border.
template <typename Block, typename T>
struct Pixels {
    Pixels(int width, int height, int left = 0, int top = 0, T value = 0)
        : width(width),
          height(height),
          samples(static_cast<size_t>(width) * height * 3, value),
          block(reinterpret_cast<unsigned char*>(samples.data()), width, height, 3 * sizeof(T), 0,
                1, width * 3 * static_cast<int>(sizeof(T)), left, top) {}
    // A copy holds its own samples and a block over them.
    Pixels(const Pixels& other)
        : Pixels(other.width, other.height, other.block.outerRect.left, other.block.outerRect.top) {
        std::copy(other.samples.begin(), other.samples.end(), samples.begin());
    }
    Pixels& operator=(const Pixels&) = delete;
    T& at(int x, int y, int channel = 0) {
        return samples[(static_cast<size_t>(y) * width + x) * 3 + channel];
    }
    T at(int x, int y, int channel = 0) const {
        return samples[(static_cast<size_t>(y) * width + x) * 3 + channel];
    }
    int width;
    int height;
    std::vector<T> samples;
    Block block;
};

using Rgb32 = Pixels<KERNEL::cRGB32PixelBlock, std::int32_t>;
using Rgb8 = Pixels<KERNEL::cRGBPixelBlock, std::uint8_t>;

}  // namespace kernel_testing
