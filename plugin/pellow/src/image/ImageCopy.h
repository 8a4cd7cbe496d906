#pragma once

#include <cstdint>

#include "plugin/pellow/src/image/LumoImage.h"

// Copies `rect` of the source to the destination with its top-left pixel at
// `point`, converting between 8-bit and 16-bit samples. Bits 0 to 2 of the mask
// select planes 0 to 2; 7 copies whole pixels; a grey source takes 0 or 1.
// Results: 0 done (also for mask 0, an empty rectangle, or a destination depth
// other than 8, 16, 24 or 48); 80 the rectangle does not fit either image, the
// destination point is negative, no destination tile holds a piece, a source
// piece no source tile holds, a colour source into a destination of fewer than
// three planes, or a bad grey mask; 83 a source depth other than 8, 16, 24 or 48.
int32_t lumoImageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect, lumoPoint* point,
                      int channelMask);
// The same rectangle in the destination; nothing for the same image twice.
int32_t lumoImageCopy(_lumoImage* source, _lumoImage* destination, lumoRect* rect, int channelMask);

// One piece of a copy, lying inside one destination tile. The kernels give 0,
// or 80 when a source piece is not held by one source tile (those samples read 0).
struct lumoImageCopyCall {
    _lumoImage* source;
    _lumoImage* destination;
    lumoRect* sourceRect;
    lumoPoint* destinationPoint;
    int32_t channelMask;
};

// Three-channel sources: whole pixels (mask 7) or plane by plane.
struct callImageCopy : lumoImageCopyCall {
    template <class SrcPixel, class DstPixel>
    int32_t method();
};

// Grey sources: plane 0.
struct callImageCopy_Gray : lumoImageCopyCall {
    template <class SrcPixel, class DstPixel>
    int32_t method();
};
