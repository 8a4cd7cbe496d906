/*
 * Builds the horizontal and vertical forward-difference tiles of one-channel float images and
 * merges the differences of two images into one pair. The merges through a caller's function leave
 * the pixel walk to the shared template and adapt the argument order with a lambda. The bounded
 * merge instead takes both images' differences straight from their pixels, so the result pair is
 * the one pair it allocates. The functions that create tiles set the output pointers after their
 * last step has succeeded, and a failed call leaves them as they were.
 */
#include "lbase/gradient/lbGradients.h"

#include <cmath>

#include "lbase/gradient/lbGradientMerge.h"

namespace {

lbError checkPlane(const lbTile* image) {
    if (image->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (lbGetChannelCount(image->channelDetails) != 1) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    return LB_ERROR_NONE;
}

// The pair of a rectangle; on failure nothing is handed out.
lbError createPair(const lbRect& r, lbTile** dx, lbTile** dy) {
    // There is one difference fewer than pixels along each tile's direction: an image of 5 x 4
    // pixels gives dx 4 x 4 and dy 5 x 3.
    const lbRect rx{r.x, r.y, r.width - 1, r.height};
    const lbRect ry{r.x, r.y, r.width, r.height - 1};
    lbTile* x = nullptr;
    lbError rc = lbCreateTile(&rx, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, &x, 32);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbTile* y = nullptr;
    rc = lbCreateTile(&ry, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, &y, 32);
    if (rc != LB_ERROR_NONE) {
        // The caller gets no pointer on failure, so the finished first tile has to be destroyed
        // here.
        lbDestroyTile(x);
        return rc;
    }
    *dx = x;
    *dy = y;
    return LB_ERROR_NONE;
}

}  // namespace

bool lbIsGradientPair(const lbTile* dx, const lbTile* dy) {
    // Both sizes must stem from one w x h rectangle with the same origin: dx 4 x 4 and dy 5 x 3
    // pass, since 4 = 3 + 1 and 5 = 4 + 1. A null tile gives false; sample types are left to the
    // caller to check.
    return dx && dy && dx->rect.height == dy->rect.height + 1 &&
           dy->rect.width == dx->rect.width + 1 && dx->rect.x == dy->rect.x &&
           dx->rect.y == dy->rect.y;
}

lbError lbCreateGradientTiles(const lbTile* image, lbTile** dx, lbTile** dy) {
    const lbError rc = checkPlane(image);
    return rc != LB_ERROR_NONE ? rc : createPair(image->rect, dx, dy);
}

lbError lbComputeGradients(lbTile* image, lbTile* dx, lbTile* dy) {
    lbError rc = checkPlane(image);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbRect& r = image->rect;
    // The walk addresses the pair by the image's positions: it must hold all of them.
    if (!lbIsGradientPair(dx, dy) || dx->sampleType != LB_SAMPLE_FLOAT32 ||
        dy->sampleType != LB_SAMPLE_FLOAT32 ||
        !lbRectCovers(dx->rect, lbRect{r.x, r.y, r.width - 1, r.height}) ||
        !lbRectCovers(dy->rect, lbRect{r.x, r.y, r.width, r.height - 1})) {
        return LB_ERROR_EMPTY_REGION;
    }
    lbLockedTile in(image, LB_LOCKMODE_READ);
    lbLockedTile gx(dx, LB_LOCKMODE_WRITE);
    lbLockedTile gy(dy, LB_LOCKMODE_WRITE);
    for (lbError e : {in.error(), gx.error(), gy.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    const int32_t si = in.floatStep(), sx = gx.floatStep(), sy = gy.floatStep();
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const float* row = &in.at(r.x, y);
        float* ox = &gx.at(r.x, y);
        // The last column has no right neighbour, so a row of w pixels gives w - 1 differences and
        // a row of one pixel gives none.
        for (int32_t k = 0; k + 1 < r.width; ++k) {
            ox[k * sx] = row[(k + 1) * si] - row[k * si];
        }
        // The last row has nothing below it, and dy has no row for it.
        if (y + 1 < r.y + r.height) {
            const float* below = &in.at(r.x, y + 1);
            float* oy = &gy.at(r.x, y);
            for (int32_t k = 0; k < r.width; ++k) {
                oy[k * sy] = below[k * si] - row[k * si];
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError lbCombineGradients(lbTile* a, lbTile* b, lbGradientMergeFunction merge, void* user,
                           lbTile** dx, lbTile** dy) {
    return lbgradient::combineGradients(
        a, b, nullptr,
        [&](float* hx, float* hy, const void*, float gxA, float gyA, float gxB, float gyB) {
            merge(user, hx, hy, gxA, gyA, gxB, gyB);
        },
        dx, dy);
}

lbError lbCombineGradientsGuided(lbTile* a, lbTile* b, lbTile* guide,
                                 lbGuidedGradientMergeFunction merge, void* user, lbTile** dx,
                                 lbTile** dy) {
    // The shared walk takes a null guide to mean that there is none and would pass null pixels to
    // the function, so it is refused here.
    if (!guide) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    return lbgradient::combineGradients(
        a, b, guide,
        [&](float* hx, float* hy, const void* g, float gxA, float gyA, float gxB, float gyB) {
            merge(user, hx, hy, g, gxA, gyA, gxB, gyB);
        },
        dx, dy);
}

float lbBoundedGradient(float gA, float gB, float lower, float upper, float opposite,
                        float smallLimit) {
    float r;
    // A difference of zero on either side counts as not of one sign and takes the other branch, as
    // does a NaN.
    if ((gA < 0.0f && gB < 0.0f) || (gA > 0.0f && gB > 0.0f)) {
        r = gB;
        // The product of two floats is exact in double, so the comparison itself does not round.
        // With lower 0.25 and gA 8, a gB of 1 is raised to 2.
        if (double(lower) * double(std::fabs(gA)) > double(std::fabs(r))) {
            r = lower * gA;
        }
        // This runs after the lower bound and therefore wins if the two bounds conflict. With
        // upper 4 and gA 8, a gB of 40 is cut to 32.
        if (double(std::fabs(r)) > double(std::fabs(gA)) * double(upper)) {
            r = upper * gA;
        }
    } else {
        r = opposite * gA;
    }
    // This applies after either branch. With smallLimit 5, gA 4 and gB 2 the bounds keep 2, but 5
    // > 4 > 2 restores 4; a smallLimit of 0 turns the rule off.
    if (smallLimit > std::fabs(gA) && std::fabs(gA) > std::fabs(r)) {
        r = gA;
    }
    return r;
}

lbError lbCombineGradientsBounded(lbTile* a, lbTile* b, lbTile** dx, lbTile** dy, float lower,
                                  float upper, float opposite, float smallLimit) {
    lbError rc = checkPlane(a);
    if (rc == LB_ERROR_NONE) {
        rc = checkPlane(b);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbRect r;
    lbIntersect2(&a->rect, &b->rect, &r);
    if (lbIsEmptyRect(r)) {
        return LB_ERROR_EMPTY_REGION;
    }
    lbTile* ox = nullptr;
    lbTile* oy = nullptr;
    rc = createPair(r, &ox, &oy);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    {
        // The locks live in a block of their own, so the lock objects are gone before the failure
        // path below destroys the tiles.
        lbLockedTile ia(a, LB_LOCKMODE_READ), ib(b, LB_LOCKMODE_READ);
        lbLockedTile gx(ox, LB_LOCKMODE_WRITE), gy(oy, LB_LOCKMODE_WRITE);
        for (lbError e : {ia.error(), ib.error(), gx.error(), gy.error()}) {
            // Keeps the first error in list order; later ones do not replace it.
            rc = rc == LB_ERROR_NONE ? e : rc;
        }
        if (rc == LB_ERROR_NONE) {
            const int32_t sa = ia.floatStep(), sb = ib.floatStep();
            for (int32_t y = r.y; y < r.y + r.height; ++y) {
                const float* pa = &ia.at(r.x, y);
                const float* pb = &ib.at(r.x, y);
                float* out = &gx.at(r.x, y);
                // The result is indexed without a step, which relies on createPair making
                // one-channel planar tiles; the inputs may have any step and use theirs.
                for (int32_t k = 0; k + 1 < r.width; ++k) {
                    out[k] = lbBoundedGradient(pa[(k + 1) * sa] - pa[k * sa],
                                               pb[(k + 1) * sb] - pb[k * sb], lower, upper,
                                               opposite, smallLimit);
                }
            }
            // Each pass reads rows y and y + 1, so the walk ends one row early, and a region of
            // one row gives no vertical differences.
            for (int32_t y = r.y; y + 1 < r.y + r.height; ++y) {
                const float* pa = &ia.at(r.x, y);
                const float* pa1 = &ia.at(r.x, y + 1);
                const float* pb = &ib.at(r.x, y);
                const float* pb1 = &ib.at(r.x, y + 1);
                float* out = &gy.at(r.x, y);
                for (int32_t k = 0; k < r.width; ++k) {
                    out[k] = lbBoundedGradient(pa1[k * sa] - pa[k * sa], pb1[k * sb] - pb[k * sb],
                                               lower, upper, opposite, smallLimit);
                }
            }
        }
    }
    if (rc != LB_ERROR_NONE) {
        lbDestroyTile(ox);
        lbDestroyTile(oy);
        return rc;
    }
    *dx = ox;
    *dy = oy;
    return LB_ERROR_NONE;
}
