#pragma once

#include <cstdint>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PositionNoise.h"

namespace lumo {
namespace pluginfilter {

// Pseudo-random draws of 0 to 32767 for the level pixel (x, y): a hash of the position starts
// a linear congruential sequence (state * 214013 + 2531011, the draw its bits 16 to 30), so
// that grain and dithers depend on the position alone and every tiling, the preview's and the
// final render's, gives the same pixels.
class PixelDraws {
public:
    PixelDraws(int32_t x, int32_t y)
        : _state(mixBits(uint32_t(x) * 0x9E3779B1u ^ mixBits(uint32_t(y) + 0x632BE5ABu))) {}

    int32_t next() {
        _state = _state * 214013u + 2531011u;
        return int32_t((_state >> 16) & 0x7FFFu);
    }

private:
    uint32_t _state;
};

}  // namespace pluginfilter
}  // namespace lumo
