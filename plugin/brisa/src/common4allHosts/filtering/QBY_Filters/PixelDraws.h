#pragma once

#include <cstdint>

namespace lumo {
namespace pluginfilter {

// Pseudo-random draws of 0 to 32767 for the level pixel (x, y): a hash of the position starts
// a linear congruential sequence (state * 214013 + 2531011, the draw its bits 16 to 30), so
// that grain and dithers depend on the position alone and every tiling, the preview's and the
// final render's, gives the same pixels.
class PixelDraws {
public:
    PixelDraws(int32_t x, int32_t y)
        : _state(mixed(uint32_t(x) * 0x9E3779B1u ^ mixed(uint32_t(y) + 0x632BE5ABu))) {}

    int32_t next() {
        _state = _state * 214013u + 2531011u;
        return int32_t((_state >> 16) & 0x7FFFu);
    }

private:
    static uint32_t mixed(uint32_t h) {
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        return h;
    }

    uint32_t _state;
};

}  // namespace pluginfilter
}  // namespace lumo
