/* Views: tile records over another tile's memory that show a cut-out, a mirror image
 * or one channel of it by changing only the rectangle, the strides and `data`. */
#include <string.h>

#include "classic/tile/lbPixel.h"
#include "classic/tile/lbTileSet.h"

/* Everything of the source but the release function, marked as a view, with `data`
 * at the source's sample (x, y), clamped into the source. */
static void makeView(const lbTile* source, int x, int y, lbTile* view) {
    lbPixel pixel;
    memset(&pixel, 0, sizeof pixel);
    lbPixelInitByTile(&pixel, source);
    lbPixelMoveTo(&pixel, x, y);
    void (*releaseMemory)(void*) = view->releaseMemory;
    *view = *source;
    view->flags = (source->flags & LB_FLAG_ACCESS_MASK) | LB_FLAG_VIEW;
    view->data = pixel.current;
    view->releaseMemory = releaseMemory;
}

lbError lbGetTileCutout(const lbTile* source, const lbRect* rect, lbTile* view) {
    lbRect clipped;
    lbIntersect2(rect, &source->rect, &clipped);
    makeView(source, clipped.x, clipped.y, view);
    view->rect = clipped;
    return LB_ERROR_NONE;
}

void lbGetTileMirroredHorizontally(const lbTile* source, lbTile* view) {
    makeView(source, (int)((int64_t)source->rect.x + source->rect.width - 1), source->rect.y, view);
    view->pixelStride = -source->pixelStride;
}

void lbGetTileMirroredVertically(const lbTile* source, lbTile* view) {
    makeView(source, source->rect.x, (int)((int64_t)source->rect.y + source->rect.height - 1),
             view);
    view->rowStride = -source->rowStride;
}

lbError lbGetTileChannel(const lbTile* source, int channel, lbTile* view) {
    if (channel < 0 || channel >= lbGetChannelCount(source->channelDetails)) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    makeView(source, source->rect.x, source->rect.y, view);
    view->data += (ptrdiff_t)channel * source->channelStride;
    view->channelStride = 0;
    view->channelDetails = LB_CHANNELS_1;
    return LB_ERROR_NONE;
}
