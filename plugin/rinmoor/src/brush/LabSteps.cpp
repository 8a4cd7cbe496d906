/*
 * Converts each pixel between RGB and the opponent space with integer products and shifts.
 */
#include "plugin/rinmoor/src/brush/LabSteps.h"

#include "plugin/rinmoor/src/brush/Samples.h"

using namespace brush;

void cRGB2LAB::filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) {
    EachPixel(in, in, out, [](cPixel& i, cPixel& o, int, int) {
        std::int32_t r = Get(i, 0), g = Get(i, 1), b = Get(i, 2);
        // The weights add up to 1020/1024, so full white, 65535, gives 65279.
        Set(o, 0, Clamp16((170 * (2 * r + 3 * g + b)) >> 10));
        Set(o, 1, ((r - b) >> 1) + 32767);
        Set(o, 2, ((g - b) >> 1) + 32767);
    });
}

void cLAB2RGB::filter(KERNEL::cPixelBlock* in, KERNEL::cPixelBlock* out) {
    EachPixel(out, in, out, [](cPixel& i, cPixel& o, int, int) {
        std::int32_t l = Get(i, 0), a = Get(i, 1), b = Get(i, 2);
        // A grey has a = b = 32767, so the offsets nearly cancel: L 30000 gives 29989, 30022,
        // 30022.
        std::int32_t u = l - ((682 * a) >> 10);
        Set(o, 0, Clamp16(l + ((1365 * a) >> 10) - b - 10922));
        Set(o, 1, Clamp16(b + u - 10922));
        Set(o, 2, Clamp16(u - b + 54612));
    });
}
