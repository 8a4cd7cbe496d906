/*
 * Thins tiles by changing their geometry instead of their samples: a longer stride with a smaller
 * size makes the same memory read as every n-th row or column. The view and the copying form share
 * that step and differ in whether a converting copy follows. Bordered tiles come straight from the
 * bounded-copy code, and clearing writes through the pixel accessor's offsets.
 */
#include "classic/wavelet/lwave_resample.h"

#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbPixel.h"
#include "classic/wavelet/lwave_transform2D.h"

lbError lwave_createBoundedTile(const lbTile* source, int left, int top, int right, int bottom,
                                lwave_BorderTreatment treatment, lbTile** out) {
    return lwave_image_createBoundedCopy(source, left, top, right, bottom, treatment, out);
}

/* Every n-th row and column of the record's samples. */
static void keepEvery(lbTile* tile, int rows, int columns) {
    tile->rect.height = lwave_down(tile->rect.height, rows);
    tile->rowStride *= rows;
    tile->rect.width = lwave_down(tile->rect.width, columns);
    tile->pixelStride *= columns;
}

lbError lwave_resampleTileNoCopy(const lbTile* source, int rowFactor, int columnFactor,
                                 lbTile* view) {
    if (rowFactor > 0 || columnFactor > 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *view = *source;
    /* Factor -1 gives n = 2, so a row stride of 16 becomes 32; factor 0 gives n = 1. */
    keepEvery(view, 1 - rowFactor, 1 - columnFactor);
    return LB_ERROR_NONE;
}

lbError lwave_resampleTileWithCopy(const lbTile* source, int rowFactor, int columnFactor,
                                   lbTile* destination) {
    /* Only these local records are thinned, so the caller's geometry stays intact. Factor 2 makes
       `from` step 3 source rows, -2 makes `to` step 3 destination rows. */
    lbTile from = *source, to = *destination;
    keepEvery(rowFactor > 0 ? &from : &to, rowFactor > 0 ? rowFactor + 1 : 1 - rowFactor, 1);
    keepEvery(columnFactor > 0 ? &from : &to, 1,
              columnFactor > 0 ? columnFactor + 1 : 1 - columnFactor);
    return lbCopyTile2Tile(&from, NULL, 0, 0, &to);
}

void lwave_resetTile(lbTile* tile) {
    if (!tile) {
        return;
    }
    lbPixel pixel;
    memset(&pixel, 0, sizeof pixel);
    lbPixelInitByTile(&pixel, tile);
    /* Zeros as wide as the samples: wider stores would run past narrow tiles. */
    const size_t bytes = (size_t)lbGetBytesPerSample(tile->sampleType);
    const int offsets[3] = {pixel.redOffset, pixel.greenOffset, pixel.blueOffset};
    const lbRect* r = &tile->rect;
    for (int y = r->y; y < r->y + r->height; ++y) {
        for (int x = r->x; x < r->x + r->width; ++x) {
            unsigned char* p = lbGetPixelAddress(tile, x, y);
            for (int s = 0; s < 3; ++s) {
                /* All-zero bytes are the value 0 for integer and IEEE floating-point samples
                   alike. */
                memset(p + offsets[s], 0, bytes);
            }
        }
    }
}
