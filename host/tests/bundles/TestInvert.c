/* Inverts the colour planes tile by tile through advanceState, in 32-bit coordinates. The
   tile side comes from the descriptor key 'tile' (default 64) and is recorded at Finish. */
#include "host/tests/bundles/BundleSupport.h"

#define kTileKey ORVANE_FOUR_CC('t', 'i', 'l', 'e')

/* Runs the whole filter within Start and returns the code that filterMain stores in its result.
   Cancelling or a failed advanceState ends it at once, with the tiles already inverted left as
   they are. */
static int16 start(FilterRecord* record) {
    BigDocumentStruct* big = record->bigDocumentData;
    const int32 tile = descriptorInteger(record, kTileKey, 64);
    const VRect f = big->filterRect32;
    const int planes = colourPlanes(record);
    /* Checked before the divisions below, which need a positive tile side. */
    if (tile <= 0) {
        return filterBadParameters;
    }
    /* The filter rectangle is never empty; written so that no tile side overflows. */
    const int32 rows = (f.bottom - f.top - 1) / tile + 1;
    /* 130 columns with a tile side of 64 give 129 / 64 + 1 = 3 tiles, the last one 2 columns wide. */
    const int32 columns = (f.right - f.left - 1) / tile + 1;
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = (int16)(planes - 1);
    for (int32 r = 0; r < rows; ++r) {
        for (int32 c = 0; c < columns; ++c) {
            const int32 left = f.left + c * tile, top = f.top + r * tile;
            /* Compares the side with the distance left instead of testing left + tile, a sum that
               could overflow for a huge side. */
            const int32 right = tile < f.right - left ? left + tile : f.right;
            const int32 bottom = tile < f.bottom - top ? top + tile : f.bottom;
            OSErr error;
            /* Asked before each tile, so a cancel takes effect before more pixels are requested. */
            if (record->abortProc()) {
                return userCanceledErr;
            }
            setRect32(&big->inRect32, left, top, right, bottom);
            big->outRect32 = big->inRect32;
            error = record->advanceState();
            if (error != noErr) {
                return error;
            }
            invertBuffer(record->inData, record->inRowBytes, record->inColumnBytes,
                         record->inPlaneBytes, record->outData, record->outRowBytes,
                         record->outColumnBytes, record->outPlaneBytes, right - left, bottom - top,
                         planes, isDeep(record));
            /* Counts finished tiles row by row: with 3 columns, the tile at r = 1, c = 0 reports
               4, and the last tile reports the total. */
            record->progressProc(r * columns + c + 1, rows * columns);
        }
    }
    setRect32(&big->inRect32, 0, 0, 0, 0);
    setRect32(&big->outRect32, 0, 0, 0, 0);
    return noErr;
}

ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record, intptr_t* data,
                                     int16* result) {
    (void)data;
    switch (selector) {
        case filterSelectorPrepare:
            /* Start works only with the 32-bit rectangles, so the flag has to be set in this
               earlier call. */
            record->bigDocumentData->PluginUsing32BitCoordinates = 1;
            record->bufferSpace = 0;
            break;
        case filterSelectorStart:
            *result = start(record);
            break;
        case filterSelectorFinish:
            /* Reads the descriptor again, since nothing is carried over from Start; key and
               default must match those used there, or the recorded side would differ from the one
               applied. */
            recordInteger(record, kTileKey, descriptorInteger(record, kTileKey, 64));
            break;
        default:
            break;
    }
}
