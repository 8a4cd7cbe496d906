/* Inverts the colour planes through the Continue loop in 16-bit coordinates: Start asks for
   the first tile, each Continue inverts the tile it was given and asks for the next, until it
   leaves the rectangles empty. Each input tile reaches kOverlap pixels beyond its valid part,
   padded with 255 outside the image (checked: a wrong padding fails the run with -30100);
   the output tile covers the overlap inside the image but only its valid part is written, so
   the rest must come back as it was. Its place in the tiling lives in a handle in the data
   word between the calls. */
#include "host/tests/bundles/BundleSupport.h"

enum { kTile = 100, kOverlap = 20 };

typedef struct State {
    int16 column;
    int16 row;
    int16 columns;
    int16 rows;
} State;

static int16 clampTo(int32 v, int32 lo, int32 hi) {
    return (int16)(v < lo ? lo : v > hi ? hi : v);
}

/* Valid part of tile (column, row) of the filter rectangle. */
static Rect validRect(const FilterRecord* record, const State* s) {
    const Rect f = record->filterRect;
    Rect r;
    r.left = (int16)(f.left + s->column * kTile);
    r.top = (int16)(f.top + s->row * kTile);
    r.right = clampTo(r.left + kTile, f.left, f.right);
    r.bottom = clampTo(r.top + kTile, f.top, f.bottom);
    return r;
}

static void request(FilterRecord* record, const State* s) {
    const Rect v = validRect(record, s);
    const int planes = colourPlanes(record);
    record->inRect.left = (int16)(v.left - kOverlap);
    record->inRect.top = (int16)(v.top - kOverlap);
    record->inRect.right = (int16)(v.right + kOverlap);
    record->inRect.bottom = (int16)(v.bottom + kOverlap);
    record->outRect.left = clampTo(v.left - kOverlap, 0, record->imageSize.h);
    record->outRect.top = clampTo(v.top - kOverlap, 0, record->imageSize.v);
    record->outRect.right = clampTo(v.right + kOverlap, 0, record->imageSize.h);
    record->outRect.bottom = clampTo(v.bottom + kOverlap, 0, record->imageSize.v);
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = (int16)(planes - 1);
    record->inputPadding = 255;
    record->inputRate = 0; /* below 1: full resolution */
}

static void stop(FilterRecord* record) {
    Rect empty = {0, 0, 0, 0};
    record->inRect = record->outRect = record->maskRect = empty;
}

static int paddingIsRight(const FilterRecord* record) {
    const int deep = isDeep(record);
    const uint16 expected = deep ? 32768 : 255;
    for (int32 y = record->inRect.top; y < record->inRect.bottom; ++y) {
        for (int32 x = record->inRect.left; x < record->inRect.right; ++x) {
            if (x >= 0 && y >= 0 && x < record->imageSize.h && y < record->imageSize.v) {
                continue;
            }
            const uint8* p = (const uint8*)record->inData +
                             (intptr_t)(y - record->inRect.top) * record->inRowBytes +
                             (intptr_t)(x - record->inRect.left) * record->inColumnBytes;
            if ((deep ? *(const uint16*)p : *p) != expected) {
                return 0;
            }
        }
    }
    return 1;
}

static int16 processTile(FilterRecord* record, State* s) {
    const Rect v = validRect(record, s);
    const int deep = isDeep(record);
    if (!record->inData || !record->outData || !paddingIsRight(record)) {
        return filterBadParameters;
    }
    const uint8* in = (const uint8*)record->inData +
                      (intptr_t)(v.top - record->inRect.top) * record->inRowBytes +
                      (intptr_t)(v.left - record->inRect.left) * record->inColumnBytes;
    uint8* out = (uint8*)record->outData +
                 (intptr_t)(v.top - record->outRect.top) * record->outRowBytes +
                 (intptr_t)(v.left - record->outRect.left) * record->outColumnBytes;
    invertBuffer(in, record->inRowBytes, record->inColumnBytes, record->inPlaneBytes, out,
                 record->outRowBytes, record->outColumnBytes, record->outPlaneBytes,
                 v.right - v.left, v.bottom - v.top, colourPlanes(record), deep);
    record->progressProc(s->row * s->columns + s->column + 1, s->rows * s->columns);
    if (++s->column == s->columns) {
        s->column = 0;
        ++s->row;
    }
    if (s->row == s->rows) {
        stop(record);
    } else {
        request(record, s);
    }
    return noErr;
}

ORVANE_PLUGIN_EXPORT void plugin_main(int16 selector, FilterRecord* record, intptr_t* data,
                                      int16* result) {
    HandleProcs* handles = record->handleProcs;
    State* s;
    if (selector == filterSelectorPrepare) {
        Handle h = handles->newProc((int32)sizeof(State));
        if (!h) {
            *result = memFullErr;
            return;
        }
        *data = (intptr_t)h;
        return;
    }
    if (selector != filterSelectorStart && selector != filterSelectorContinue &&
        selector != filterSelectorFinish) {
        return;
    }
    if (!*data) {
        *result = filterBadParameters;
        return;
    }
    s = (State*)handles->lockProc((Handle)*data, 1);
    if (selector == filterSelectorStart) {
        const Rect f = record->filterRect;
        s->column = s->row = 0;
        s->columns = (int16)((f.right - f.left + kTile - 1) / kTile);
        s->rows = (int16)((f.bottom - f.top + kTile - 1) / kTile);
        request(record, s);
    } else if (selector == filterSelectorContinue) {
        *result = processTile(record, s);
    }
    handles->unlockProc((Handle)*data);
    if (selector == filterSelectorFinish) {
        handles->disposeProc((Handle)*data);
        *data = 0;
    }
}
