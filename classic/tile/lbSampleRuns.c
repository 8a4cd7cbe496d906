/*
 * Walks a tile row by row and hands one run per channel slot to a callback, at the accessor's
 * offsets.
 */
#include "classic/tile/lbSampleRuns.h"

#include "classic/tile/lbPixel.h"

void lbForEachSampleRun(const lbTile* tile, int slots, lbSampleRun run, void* context) {
    lbPixel pixel;
    /* Unknown channel details leave the offsets unwritten, so zeroing makes every slot start at
       the pixel itself. */
    memset(&pixel, 0, sizeof pixel);
    lbPixelInitByTile(&pixel, tile);
    const int32_t offsets[4] = {pixel.channel1Offset, pixel.channel2Offset, pixel.channel3Offset,
                                pixel.channel4Offset};
    const lbRect* r = &tile->rect;
    if (r->width <= 0 || r->height <= 0) {
        return;
    }
    for (int y = 0; y < r->height; ++y) {
        unsigned char* row = tile->data + (ptrdiff_t)y * tile->rowStride;
        for (int k = 0; k < slots; ++k) {
            run(row + offsets[k], tile->pixelStride, r->width, context);
        }
    }
}
