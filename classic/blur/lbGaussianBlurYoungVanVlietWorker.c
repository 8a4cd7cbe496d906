/* Four passes over one temporary tile T that covers R, the source's part of the
 * destination grown by the border: forward along R's rows into T, backward along
 * them on T mirrored left-right, forward down O's columns (O = R within the
 * destination) in place, and backward up them from T mirrored top-bottom into the
 * destination mirrored top-bottom. A mirrored view negates its coordinates, so the
 * backward passes are forward passes over views and need no copy. */
#include "classic/blur/lbGaussianBlurYoungVanVlietWorker.h"

#include "classic/blur/lbGaussianBlurYoungVanVliet.h"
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
    lbChannelDetails details = src.tile ? src.tile->channelDetails : src.set->channelDetails;
    lbTile* T = NULL;
    err = lbCreateTile(&R, plan->tempType, details, plan->tempFormat, &T);
    if (err != LB_ERROR_NONE) {
        return err;
    }
    lbTile mirroredDst = {0};
    lbTileSet* mirroredSet = NULL;
    err = mirrorDestination(&dst, &mirroredDst, &mirroredSet);
    if (err != LB_ERROR_NONE) {
        lbDestroyTile(T);
        return err;
    }
    lbYvvCoefficients c;
    lbYoungVanVlietCoefficients(sigma, &c);
    const int top = R.y, bottom = R.y + R.height - 1, left = R.x, right = R.x + R.width - 1;
    lbYvvSide t = {T, NULL};

    lbYvvPass pass = passOf(plan, &c, 0, top, bottom, left, O.x, right);
    plan->rows(&pass, src, t);

    lbTile H = {0};
    lbGetTileMirroredHorizontally(T, &H);
    H.rect.x = 1 - R.x - R.width;
    pass = passOf(plan, &c, 0, top, bottom, -right, 1 - (O.x + O.width), -O.x);
    plan->rows(&pass, (lbYvvSide){&H, NULL}, (lbYvvSide){&H, NULL});

    pass = passOf(plan, &c, 1, O.x, O.x + O.width - 1, top, O.y, bottom);
    lbYvvRunPass(&pass, t, t);

    lbTile V = {0};
    lbGetTileMirroredVertically(T, &V);
    V.rect.y = 1 - R.y - R.height;
    pass = passOf(plan, &c, 1, O.x, O.x + O.width - 1, -bottom, 1 - (O.y + O.height), -O.y);
    lbYvvSide target =
        mirroredSet ? (lbYvvSide){NULL, mirroredSet} : (lbYvvSide){&mirroredDst, NULL};
    lbYvvRunPass(&pass, (lbYvvSide){&V, NULL}, target);

    err = lbDestroyTileSet(mirroredSet);
    lbError last = lbDestroyTile(T);
    return err != LB_ERROR_NONE ? err : last;
}
