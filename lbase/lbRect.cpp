/*
 * Intersects, joins and compares rectangles, and classifies channel layouts by whether they hold
 * RGB or alpha. Both intersection functions clip the x and y axes independently through clipAxis.
 * Edge sums are formed in 64 bits, so that a start plus an extent cannot overflow on the way.
 */
#include "lbase/lbTile.h"

namespace {

// Clips one axis of a rectangle to [lo, lo + size); the origin moves only forward.
void clipAxis(int32_t lo, int32_t size, int32_t& start, int32_t& extent) {
    // Clipping start 7, extent 20 to lo 10, size 5 moves the start to 10, cuts the extent to 17
    // and then to 5. A range wholly outside ends with extent 0.
    int64_t s = start;
    int64_t e = extent;
    if (s < lo) {
        e += s - lo;
        s = lo;
    }
    const int64_t end = int64_t(lo) + size;
    if (end < s + e) {
        e = end - s;
    }
    start = int32_t(s);
    extent = e < 0 ? 0 : int32_t(e);
}

int32_t lastOf(int32_t start, int32_t extent) {
    return int32_t(int64_t(start) + extent - 1);
}

}  // namespace

void lbIntersect1(int32_t x, int32_t y, int32_t width, int32_t height, lbRect* rect) {
    clipAxis(x, width, rect->x, rect->width);
    clipAxis(y, height, rect->y, rect->height);
}

void lbIntersect2(const lbRect* a, const lbRect* b, lbRect* out) {
    // The result is built in a local copy, so out may be the same rectangle as a or b.
    lbRect r = *b;
    lbIntersect1(a->x, a->y, a->width, a->height, &r);
    *out = r;
}

void lbUnion(const lbRect* a, const lbRect* b, lbRect* out) {
    if (a->width == 0 || a->height == 0) {
        *out = *b;
        return;
    }
    if (b->width == 0 || b->height == 0) {
        *out = *a;
        return;
    }
    lbRect r;
    r.x = a->x < b->x ? a->x : b->x;
    r.y = a->y < b->y ? a->y : b->y;
    const int32_t right = lastOf(a->x, a->width) > lastOf(b->x, b->width) ? lastOf(a->x, a->width)
                                                                          : lastOf(b->x, b->width);
    const int32_t bottom = lastOf(a->y, a->height) > lastOf(b->y, b->height)
                               ? lastOf(a->y, a->height)
                               : lastOf(b->y, b->height);
    // The last positions are inclusive, hence the + 1: spans 0 to 9 and 20 to 24 join to width 25,
    // gap included.
    r.width = right - r.x + 1;
    r.height = bottom - r.y + 1;
    *out = r;
}

int lbFirstRectContainedInSecond(const lbRect* a, const lbRect* b) {
    return a->x >= b->x && a->y >= b->y && int64_t(a->x) + a->width <= int64_t(b->x) + b->width &&
                   int64_t(a->y) + a->height <= int64_t(b->y) + b->height
               ? 1
               : 0;
}

int lbHasRGB(lbChannelDetails details) {
    return details == LB_CHANNELS_RGB || details == LB_CHANNELS_BGR ||
                   details == LB_CHANNELS_RGBA || details == LB_CHANNELS_BGRA
               ? 1
               : 0;
}

int lbHasAlpha(lbChannelDetails details) {
    return details == LB_CHANNELS_RGBA || details == LB_CHANNELS_BGRA ? 1 : 0;
}
