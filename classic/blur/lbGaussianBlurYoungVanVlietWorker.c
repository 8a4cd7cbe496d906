/* Four passes over R, the source's part of the destination grown by the border, and
 * O, R within the destination. Strips of R's rows go forward along the rows into a
 * strip tile, backward along them on the strip mirrored left-right, and on into the
 * forward recursion down O's columns, which keeps its state across strips and stores
 * its results from O's top down in T; the backward pass runs up them from T mirrored
 * top-bottom into the destination mirrored top-bottom. A mirrored view negates its
 * coordinates, so the backward passes are forward passes over views and need no copy;
 * only T outlives a strip. */
#include "classic/blur/lbGaussianBlurYoungVanVlietWorker.h"

#include "classic/blur/lbGaussianBlurYoungVanVliet.h"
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

/* Both horizontal passes over rows first .. last, from the source into the strip. */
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
    const int bottom = R.y + R.height - 1;
    /* T keeps the forward vertical results that the backward pass reads: O's columns
     * from O's top to R's bottom. The strip holds R's rows from O's left to R's right,
     * all that the horizontal passes write or read. */
    lbRect kept = {O.x, O.y, O.width, bottom - O.y + 1};
    lbRect stripRect = {O.x, R.y, R.x + R.width - O.x,
                        R.height < LB_YVV_STRIP_ROWS ? R.height : LB_YVV_STRIP_ROWS};
    lbChannelDetails details = src.tile ? src.tile->channelDetails : src.set->channelDetails;
    lbTile *T = NULL, *S = NULL;
    lbYvvCoefficients c;
    lbYoungVanVlietCoefficients(sigma, &c);
    lbYvvColumnStream stream = {0};
    err = lbCreateTile(&kept, plan->tempType, details, plan->tempFormat, &T);
    if (err == LB_ERROR_NONE) {
        err = lbCreateTile(&stripRect, plan->tempType, details, plan->tempFormat, &S);
    }
    if (err == LB_ERROR_NONE) {
        err = lbYvvColumnStreamInit(&stream, plan->channels, O.x, O.width, &c);
    }
    lbTile mirroredDst = {0};
    lbTileSet* mirroredSet = NULL;
    if (err == LB_ERROR_NONE) {
        err = mirrorDestination(&dst, &mirroredDst, &mirroredSet);
    }
    if (err != LB_ERROR_NONE) {
        lbYvvColumnStreamFree(&stream);
        lbDestroyTile(S);
        lbDestroyTile(T);
        return err;
    }

    for (int64_t y = R.y; y <= bottom; y += LB_YVV_STRIP_ROWS) {
        lbTile strip = *S;
        strip.rect.y = (int)y;
        strip.rect.height =
            bottom - y + 1 < LB_YVV_STRIP_ROWS ? (int)(bottom - y + 1) : LB_YVV_STRIP_ROWS;
        horizontalPasses(plan, &c, src, &strip, &R, &O);
        lbYvvColumnStreamRows(&stream, &strip, (int)y, (int)y + strip.rect.height - 1, T, O.y);
    }

    lbTile V = {0};
    lbGetTileMirroredVertically(T, &V);
    V.rect.y = 1 - T->rect.y - T->rect.height;
    if (!mirroredSet && lbYvvColumnStreamServes(T->sampleType, mirroredDst.sampleType)) {
        lbYvvColumnStreamRestart(&stream);
        lbYvvColumnStreamRows(&stream, &V, -bottom, -O.y, &mirroredDst, 1 - (O.y + O.height));
    } else {
        lbYvvPass pass =
            passOf(plan, &c, 1, O.x, O.x + O.width - 1, -bottom, 1 - (O.y + O.height), -O.y);
        lbYvvRunPass(&pass, (lbYvvSide){&V, NULL}, (lbYvvSide){NULL, mirroredSet});
    }
    lbYvvColumnStreamFree(&stream);

    /* The first failing release is the result. */
    const lbError released[3] = {lbDestroyTileSet(mirroredSet), lbDestroyTile(S), lbDestroyTile(T)};
    for (int k = 0; k < 3; ++k) {
        if (released[k] != LB_ERROR_NONE) {
            return released[k];
        }
    }
    return LB_ERROR_NONE;
}
