/* Four passes over R, the source's part of the destination grown by the border, and
 * O, R within the destination. Strips of R's rows go forward along the rows into a
 * strip tile, backward along them on the strip mirrored left-right, and on into the
 * forward recursion down O's columns, which keeps its state across strips and stores
 * its results from O's top down; the backward pass runs up them, mirrored top-bottom,
 * into the destination mirrored top-bottom. A destination of the intermediate sample
 * type holds O's rows of those results itself, so that only the rows below O need a
 * tile. An 8- or 16-bit destination apart from the source is blurred a block of
 * columns at a time (`lbYoungVanVlietColumnBlocks.h`); otherwise the tile T holds
 * them all. A mirrored view negates its coordinates,
 * so the backward passes are forward passes over views and need no copy. */
#include "classic/blur/lbGaussianBlurYoungVanVlietWorker.h"

#include "classic/blur/lbGaussianBlurYoungVanVliet.h"
#include "classic/blur/lbYoungVanVlietColumnBlocks.h"
#include "classic/blur/lbYoungVanVlietColumnStream.h"
#include "classic/tile/lbTileSet.h"

static const lbRect* sideRect(const lbYvvSide* side) {
    return side->tile ? &side->tile->rect : &side->set->rect;
}

/* a grown by `grow` on every side, intersected with b, in 64 bits so that a large
 * border cannot overflow; the result lies within b. */
static lbRect grownIntersection(const lbRect* a, int64_t grow, const lbRect* b) {
    int64_t left = (int64_t)a->x - grow, top = (int64_t)a->y - grow;
    int64_t right = (int64_t)a->x + a->width + grow, bottom = (int64_t)a->y + a->height + grow;
    int64_t bRight = (int64_t)b->x + b->width, bBottom = (int64_t)b->y + b->height;
    lbRect r;
    left = left > b->x ? left : b->x;
    top = top > b->y ? top : b->y;
    right = right < bRight ? right : bRight;
    bottom = bottom < bBottom ? bottom : bBottom;
    r.x = (int32_t)left;
    r.y = (int32_t)top;
    r.width = right > left ? (int32_t)(right - left) : 0;
    r.height = bottom > top ? (int32_t)(bottom - top) : 0;
    return r;
}

static lbYvvPass passOf(const lbYvvBlurPlan* plan, const lbYvvCoefficients* c, int vertical,
                        int firstLine, int lastLine, int runStart, int writeStart, int runEnd) {
    lbYvvPass pass = {vertical,   plan->channels, firstLine, lastLine,        runStart,
                      writeStart, runEnd,         *c,        plan->vectorised};
    return pass;
}

/* The destination seen top-bottom mirrored: a view for a tile, a new set for a set,
 * whose row -y is the destination's row y. */
static lbError mirrorDestination(const lbYvvSide* dst, lbTile* view, lbTileSet** set) {
    if (dst->tile) {
        lbGetTileMirroredVertically(dst->tile, view);
        view->rect.y = 1 - dst->tile->rect.y - dst->tile->rect.height;
        return LB_ERROR_NONE;
    }
    lbCreateTileSetMirroredVertically(dst->set, set);
    if (!*set) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    int32_t shift = 1 - 2 * dst->set->rect.y - dst->set->rect.height;
    (*set)->rect.y += shift;
    for (int i = 0; i < (*set)->columns * (*set)->rows; ++i) {
        (*set)->tiles[i].rect.y += shift;
    }
    return LB_ERROR_NONE;
}

/* Rows of R taken through the horizontal passes at a time: a strip stays in cache
 * until the forward vertical recursion has read it. */
enum { LB_YVV_STRIP_ROWS = 8 };

/* Both horizontal passes over the strip's rows, from the source into the strip. */
static void horizontalPasses(const lbYvvBlurPlan* plan, const lbYvvCoefficients* c, lbYvvSide src,
                             const lbTile* strip, const lbRect* R, const lbRect* O) {
    const int first = strip->rect.y, last = strip->rect.y + strip->rect.height - 1;
    const int right = R->x + R->width - 1;
    lbYvvPass pass = passOf(plan, c, 0, first, last, R->x, O->x, right);
    plan->rows(&pass, src, (lbYvvSide){strip, NULL});

    lbTile H = {0};
    lbGetTileMirroredHorizontally(strip, &H);
    H.rect.x = 1 - strip->rect.x - strip->rect.width;
    pass = passOf(plan, c, 0, first, last, -right, 1 - (O->x + O->width), -O->x);
    plan->rows(&pass, (lbYvvSide){&H, NULL}, (lbYvvSide){&H, NULL});
}

/* The bytes a tile's samples span, whatever the signs of its strides. */
static void byteRange(const lbTile* t, uintptr_t* lo, uintptr_t* hi) {
    const ptrdiff_t extent[3] = {
        (ptrdiff_t)(t->rect.height - 1) * t->rowStride,
        (ptrdiff_t)(t->rect.width - 1) * t->pixelStride,
        (ptrdiff_t)(lbGetChannelCount(t->channelDetails) - 1) * t->channelStride};
    *lo = *hi = (uintptr_t)t->data;
    for (int k = 0; k < 3; ++k) {
        if (extent[k] < 0) {
            *lo -= (uintptr_t)-extent[k];
        } else {
            *hi += (uintptr_t)extent[k];
        }
    }
    *hi += (uintptr_t)lbGetBytesPerSample(t->sampleType);
}

/* Whether source and destination are tiles whose memory does not overlap, so that the
 * destination may be written while the source is still read. */
static int separateTiles(const lbYvvSide* src, const lbYvvSide* dst) {
    if (!src->tile || !dst->tile) {
        return 0;
    }
    uintptr_t srcLo, srcHi, dstLo, dstHi;
    byteRange(src->tile, &srcLo, &srcHi);
    byteRange(dst->tile, &dstLo, &dstHi);
    return srcHi <= dstLo || dstHi <= srcLo;
}

/* The samples of one blur besides the destination: the strip, and T, the forward
 * vertical results of O's columns that the destination does not hold, from `kept` on. */
typedef struct {
    lbTile *strip, *T;
    lbYvvColumnStream stream;
} lbYvvScratch;

static void releaseScratch(lbYvvScratch* s) {
    lbYvvColumnStreamFree(&s->stream);
    lbDestroyTile(s->strip);
    lbDestroyTile(s->T);
}

static lbError makeScratch(const lbYvvBlurPlan* plan, lbChannelDetails details, const lbRect* R,
                           const lbRect* O, int kept, const lbYvvCoefficients* c, lbYvvScratch* s) {
    const int bottom = R->y + R->height - 1;
    lbRect stripRect = {O->x, R->y, R->x + R->width - O->x,
                        R->height < LB_YVV_STRIP_ROWS ? R->height : LB_YVV_STRIP_ROWS};
    lbRect keptRect = {O->x, kept, O->width, bottom - kept + 1};
    lbError err = lbCreateTile(&stripRect, plan->tempType, details, plan->tempFormat, &s->strip);
    if (err == LB_ERROR_NONE && keptRect.height > 0) {
        err = lbCreateTile(&keptRect, plan->tempType, details, plan->tempFormat, &s->T);
    }
    if (err == LB_ERROR_NONE) {
        err = lbYvvColumnStreamInit(&s->stream, plan->channels, O->x, O->width, c);
    }
    return err;
}

/* Rows first .. last of the strip into the forward vertical recursion; its results
 * from row `top` on go to `dst` up to row `held`, to T below. */
static void forwardRows(lbYvvScratch* s, const lbTile* strip, int first, int last, int top,
                        const lbTile* dst, int held) {
    if (first <= held) {
        int end = last < held ? last : held;
        lbYvvColumnStreamRows(&s->stream, strip, first, end, dst, top);
        first = end + 1;
    }
    if (first <= last) {
        lbYvvColumnStreamRows(&s->stream, strip, first, last, s->T, top);
    }
}

lbError lbYvvBlur(lbYvvSide src, lbYvvSide dst, double sigma, const lbYvvBlurPlan* plan) {
    int border;
    lbError err = lbGaussianBlurGetRequiredBorderYoungVanVliet(&border, sigma);
    if (err != LB_ERROR_NONE) {
        return err;
    }
    const lbRect* D = sideRect(&dst);
    lbRect R = grownIntersection(D, border, sideRect(&src));
    lbRect O = grownIntersection(&R, 0, D);
    if (O.width <= 0 || O.height <= 0) {
        return LB_ERROR_NONE;
    }
    const int bottom = R.y + R.height - 1, oBottom = O.y + O.height - 1;
    /* The destination holds O's rows of the forward vertical results when it can; T
     * keeps the rest, down to R's bottom, for the backward pass. */
    const int separate = separateTiles(&src, &dst);
    const int direct = separate && dst.tile->sampleType == plan->tempType;
    const int held = direct ? oBottom : O.y - 1;
    lbChannelDetails details = src.tile ? src.tile->channelDetails : src.set->channelDetails;
    lbYvvCoefficients c;
    lbYoungVanVlietCoefficients(sigma, &c);
    if (separate && !direct) {
        return lbYvvBlurColumnBlocks(src.tile, dst.tile, &R, &O, &c, plan->channels,
                                     plan->vectorised);
    }
    lbYvvScratch scratch = {NULL, NULL, {0}};
    err = makeScratch(plan, details, &R, &O, held + 1, &c, &scratch);
    lbTile mirroredDst = {0};
    lbTileSet* mirroredSet = NULL;
    if (err == LB_ERROR_NONE) {
        err = mirrorDestination(&dst, &mirroredDst, &mirroredSet);
    }
    if (err != LB_ERROR_NONE) {
        releaseScratch(&scratch);
        return err;
    }

    for (int64_t y = R.y; y <= bottom; y += LB_YVV_STRIP_ROWS) {
        lbTile strip = *scratch.strip;
        strip.rect.y = (int)y;
        strip.rect.height =
            bottom - y + 1 < LB_YVV_STRIP_ROWS ? (int)(bottom - y + 1) : LB_YVV_STRIP_ROWS;
        horizontalPasses(plan, &c, src, &strip, &R, &O);
        forwardRows(&scratch, &strip, (int)y, (int)y + strip.rect.height - 1, O.y,
                    direct ? dst.tile : scratch.T, held);
    }

    /* Backward up O's columns from R's bottom, writing O's rows last to first. */
    lbTile V = {0};
    if (scratch.T) {
        lbGetTileMirroredVertically(scratch.T, &V);
        V.rect.y = 1 - scratch.T->rect.y - scratch.T->rect.height;
    }
    if (mirroredSet) {
        lbYvvPass pass = passOf(plan, &c, 1, O.x, O.x + O.width - 1, -bottom, -oBottom, -O.y);
        lbYvvRunPass(&pass, (lbYvvSide){&V, NULL}, (lbYvvSide){NULL, mirroredSet});
    } else if (direct) {
        lbYvvColumnStreamRestart(&scratch.stream);
        if (scratch.T) {
            lbYvvColumnStreamRows(&scratch.stream, &V, -bottom, -oBottom - 1, &V, -oBottom);
        }
        lbYvvColumnStreamRows(&scratch.stream, &mirroredDst, -oBottom, -O.y, &mirroredDst,
                              -oBottom);
    } else {
        lbYvvColumnStreamRestart(&scratch.stream);
        lbYvvColumnStreamRows(&scratch.stream, &V, -bottom, -O.y, &mirroredDst, -oBottom);
    }

    const lbError released = lbDestroyTileSet(mirroredSet);
    releaseScratch(&scratch);
    return released;
}
