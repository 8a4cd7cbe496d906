#pragma once

#include <cstdint>

namespace lumo {
namespace pluginfilter {

// The bits of `h` mixed so that every input bit reaches every output bit.
constexpr uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// A well-mixed 32-bit value of a pixel's level position: noise drawn from it is the same
// whichever tile computes the pixel, so previews and renders match over any tiling.
constexpr uint32_t positionHash(int32_t x, int32_t y) {
    return mixBits(uint32_t(x) * 0x9E3779B1u ^ (uint32_t(y) + 0x632BE5ABu) * 0x85EBCA77u);
}

}  // namespace pluginfilter
}  // namespace lumo
