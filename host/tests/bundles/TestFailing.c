/* Inverts rows of tiles through advanceState and gives up half-way with -30100. */
#include "host/tests/bundles/BundleSupport.h"

/* The band height is derived from this count, so it caps how many bands the rectangle splits into. */
enum { kRows = 16 };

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
    /* Rounds up so that at most kRows bands cover the height: 100 rows give (100 + 15) / 16 = 7
       rows a band. */
    const int32 band = (f.bottom - f.top + kRows - 1) / kRows;
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = (int16)(colourPlanes(record) - 1);
    for (int32 top = f.top; top < f.bottom; top += band) {
        /* With 100 rows the bands starting at 0 to 49 are inverted and the one at 56 fails. A
           single row fails before any advanceState, since 0 >= 0. */
        if (top - f.top >= (f.bottom - f.top) / 2) {
            *result = filterBadParameters;
            return;
        }
        setRect32(&big->inRect32, f.left, top, f.right,
                  top + band < f.bottom ? top + band : f.bottom);
        big->outRect32 = big->inRect32;
        if ((*result = record->advanceState()) != noErr) {
            return;
        }
        /* Buffers and strides are read again after each advanceState, because they describe the
           rectangles just requested. */
        invertBuffer(record->inData, record->inRowBytes, record->inColumnBytes,
                     record->inPlaneBytes, record->outData, record->outRowBytes,
                     record->outColumnBytes, record->outPlaneBytes, f.right - f.left,
                     big->inRect32.bottom - top, colourPlanes(record), isDeep(record));
    }
}
