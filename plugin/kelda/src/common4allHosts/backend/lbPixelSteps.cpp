/*
 * Steps an lbPixel by plain pointer arithmetic while the old and the new position both lie on its
 * tile, and leaves other moves to lbPixelMoveTo, whose error it returns.
 */
#include "plugin/kelda/src/common4allHosts/backend/lbPixelSteps.h"

namespace lumo::kelda {

namespace {

inline bool onTile(const lbPixel& p, int32_t x, int32_t y) {
    const lbRect& r = p.tileRect;
    return x >= r.x && y >= r.y && x - r.x < r.width && y - r.y < r.height;
}

}  // namespace

lbError lbPixelStepDown(lbPixel* p, int32_t a) {
    const int32_t from = p->y;
    p->y += a;
    // The old position must be on the tile too: outside it the pointer stands at an edge pixel,
    // and a whole step from there would reach the wrong row.
    if (p->current && onTile(*p, p->x, from) && onTile(*p, p->x, p->y)) {
        p->current += int64_t(a) * p->rowStride;
        return LB_ERROR_NONE;
    }
    return lbPixelMoveTo(p, p->x, p->y);
}

lbError lbPixelStepLeft(lbPixel* p, int32_t a) {
    const int32_t from = p->x;
    p->x -= a;
    if (p->current && onTile(*p, from, p->y) && onTile(*p, p->x, p->y)) {
        p->current -= int64_t(a) * p->pixelStride;
        return LB_ERROR_NONE;
    }
    return lbPixelMoveTo(p, p->x, p->y);
}

lbError lbPixelMoveUp(lbPixel* p, int32_t n) {
    const int32_t from = p->y;
    p->y -= n;
    if (p->current && onTile(*p, p->x, from) && onTile(*p, p->x, p->y)) {
        p->current -= int64_t(n) * p->rowStride;
        return LB_ERROR_NONE;
    }
    return lbPixelMoveTo(p, p->x, p->y);
}

}  // namespace lumo::kelda
