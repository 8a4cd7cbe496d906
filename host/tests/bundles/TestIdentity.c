/* Hands every pixel back unchanged, in bands of 256 rows through advanceState: the host's own
   cost of a round trip. */
#include <string.h>

#include "host/tests/bundles/BundleSupport.h"

enum { kBand = 256 };

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    if (selector == filterSelectorPrepare) {
        record->bigDocumentData->PluginUsing32BitCoordinates = 1;
    }
    if (selector != filterSelectorStart) {
        return;
    }
    BigDocumentStruct* big = record->bigDocumentData;
    const VRect f = big->filterRect32;
    const int bytes = isDeep(record) ? 2 : 1;
    record->inLoPlane = record->outLoPlane = 0;
    /* Takes in every plane of the record, not only the colour planes, so that none is missing from
       the output. */
    record->inHiPlane = record->outHiPlane = (int16)(record->planes - 1);
    for (int32 top = f.top; top < f.bottom; top += kBand) {
        /* The last band is cut at the rectangle's end: 600 rows go through as 256, 256 and 88. */
        const int32 bottom = top + kBand < f.bottom ? top + kBand : f.bottom;
        setRect32(&big->inRect32, f.left, top, f.right, bottom);
        big->outRect32 = big->inRect32;
        if ((*result = record->advanceState()) != noErr) {
            return;
        }
        const int32 pixel = record->planes * bytes;
        /* A row can be copied in one piece only when both buffers interleave their planes without
           gaps; with 3 planes of 2 bytes that means a column step of 6 and a plane step of 2. It
           is tested per band because the strides are read after each advanceState. */
        const int packed = record->inColumnBytes == pixel && record->outColumnBytes == pixel &&
                           record->inPlaneBytes == bytes && record->outPlaneBytes == bytes;
        for (int32 y = 0; y < bottom - top; ++y) {
            /* Widened before multiplying, so that a large row offset does not overflow 32 bits. */
            const uint8* from = (const uint8*)record->inData + (intptr_t)y * record->inRowBytes;
            uint8* to = (uint8*)record->outData + (intptr_t)y * record->outRowBytes;
            if (packed) {
                memcpy(to, from, (size_t)(f.right - f.left) * (size_t)pixel);
                continue;
            }
            /* With any other layout each sample is placed by its own column and plane steps, which
               may differ between input and output. */
            for (int p = 0; p < record->planes; ++p) {
                for (int32 x = 0; x < f.right - f.left; ++x) {
                    memcpy(to + (intptr_t)x * record->outColumnBytes +
                               (intptr_t)p * record->outPlaneBytes,
                           from + (intptr_t)x * record->inColumnBytes +
                               (intptr_t)p * record->inPlaneBytes,
                           (size_t)bytes);
                }
            }
        }
    }
    /* Empty rectangles tell the host that no further area is wanted once Start returns. */
    setRect32(&big->inRect32, 0, 0, 0, 0);
    setRect32(&big->outRect32, 0, 0, 0, 0);
}
