#pragma once

#include <cstdint>
#include <cstdlib>

#include "plugin/rinmoor/src/kernel/PixelBlock.h"
#include "plugin/rinmoor/src/kernel/Walk.h"

// Sample access of the steps on the 32-bit working blocks (L, a, b or R, G, B in channels
// 0 to 2), and the walk over a block's inner rectangle that they share.
namespace brush {

using KERNEL::cPixel;
using KERNEL::cPixelBlock;

inline std::int32_t Get(const cPixel& p, int channel) {
    return static_cast<std::int32_t>(
        KERNEL::walk::Read<std::int32_t>(KERNEL::walk::Channel(p, channel)));
}

inline void Set(const cPixel& p, int channel, std::int64_t value) {
    KERNEL::walk::Write<std::int32_t>(KERNEL::walk::Channel(p, channel), value);
}

// A sample at a block position, the nearest edge pixel outside the data.
inline std::int32_t At(cPixelBlock* block, int x, int y, int channel) {
    return Get(block->GetPixel(x, y), channel);
}

inline void Put(cPixelBlock* block, int x, int y, int channel, std::int64_t value) {
    Set(block->GetPixel(x, y), channel, value);
}

inline std::int64_t Clamp16(std::int64_t v) {
    return v < 0 ? 0 : v > 65535 ? 65535 : v;
}

// visit(in cursor, out cursor, x, y) over the inner rectangle of `from` in steps of its scale.
template <typename Visit>
void EachPixel(cPixelBlock* from, cPixelBlock* in, cPixelBlock* out, Visit visit) {
    if (from->scale <= 0 || !in->data || !out->data) {
        return;
    }
    const LUMO_STD::cRect r = from->innerRect;
    for (int y = r.top; y < r.bottom; y += from->scale) {
        cPixel i = in->GetPixel(r.left, y);
        cPixel o = out->GetPixel(r.left, y);
        for (int x = r.left; x < r.right; x += from->scale) {
            visit(i, o, x, y);
            i.StepRight();
            o.StepRight();
        }
    }
}

}  // namespace brush
