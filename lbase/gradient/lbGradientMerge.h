#pragma once
// The pixel walk of the gradient merges as a template over the merge call, so that kernels
// with a rule of their own have it inlined; the C functions of lbGradients.h use it with the
// caller's function pointer.

#include "lbase/gradient/lbGradients.h"
#include "lbase/lbLockedTile.h"
#include "lbase/lbTileView.h"

namespace lbgradient {

// Creates and fills the fields of A and B over their common rectangle with `guide` (may be
// null), then calls merge(hx, hy, guidePixel, gxA, gyA, gxB, gyB) for every pixel in order and
// stores the results into B's field, handed out through dx and dy.
template <typename Merge>
lbError combineGradients(lbTile* a, lbTile* b, lbTile* guide, const Merge& merge, lbTile** dx,
                         lbTile** dy) {
    if (a->sampleType != LB_SAMPLE_FLOAT32 || b->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (lbGetChannelCount(a->channelDetails) != 1 || lbGetChannelCount(b->channelDetails) != 1) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    lbRect r;
    lbIntersect2(&a->rect, &b->rect, &r);
    if (guide) {
        lbIntersect2(&r, &guide->rect, &r);
    }
    if (lbIsEmptyRect(r)) {
        return LB_ERROR_EMPTY_REGION;
    }
    lbTile viewA, viewB;
    lbError rc = lbGetTileCutout(a, &r, &viewA);
    if (rc == LB_ERROR_NONE) {
        rc = lbGetTileCutout(b, &r, &viewB);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbTile* ax = nullptr;
    lbTile* ay = nullptr;
    lbTile* bx = nullptr;
    lbTile* by = nullptr;
    auto destroyAll = [&]() {
        for (lbTile* t : {ax, ay, bx, by}) {
            if (t) {
                lbDestroyTile(t);
            }
        }
    };
    rc = lbCreateGradientTiles(&viewA, &ax, &ay);
    if (rc == LB_ERROR_NONE) {
        rc = lbCreateGradientTiles(&viewB, &bx, &by);
    }
    if (rc == LB_ERROR_NONE) {
        rc = lbComputeGradients(&viewA, ax, ay);
    }
    if (rc == LB_ERROR_NONE) {
        rc = lbComputeGradients(&viewB, bx, by);
    }
    if (rc != LB_ERROR_NONE) {
        destroyAll();
        return rc;
    }
    {
        lbLockedTile gax(ax, LB_LOCKMODE_READ), gay(ay, LB_LOCKMODE_READ);
        lbLockedTile gbx(bx, LB_LOCKMODE_WRITE), gby(by, LB_LOCKMODE_WRITE);
        lbLockedTile g(guide ? guide : ax, LB_LOCKMODE_READ);
        for (lbError e : {gax.error(), gay.error(), gbx.error(), gby.error(), g.error()}) {
            if (e != LB_ERROR_NONE && rc == LB_ERROR_NONE) {
                rc = e;
            }
        }
        if (rc == LB_ERROR_NONE) {
            float hx = 0.0f;
            float hy = 0.0f;
            const int32_t x1 = r.x + r.width - 1;
            const int32_t y1 = r.y + r.height - 1;
            for (int32_t y = r.y; y < y1; ++y) {
                const float* pax = &gax.at(r.x, y);
                const float* pay = &gay.at(r.x, y);
                float* pbx = &gbx.at(r.x, y);
                float* pby = &gby.at(r.x, y);
                const int32_t sax = gax.floatStep(), say = gay.floatStep();
                const int32_t sbx = gbx.floatStep(), sby = gby.floatStep();
                for (int32_t x = r.x, k = 0; x < x1; ++x, ++k) {
                    merge(&hx, &hy, guide ? g.pixel(x, y) : nullptr, pax[k * sax], pay[k * say],
                          pbx[k * sbx], pby[k * sby]);
                    pbx[k * sbx] = hx;
                    pby[k * sby] = hy;
                }
                merge(&hx, &hy, guide ? g.pixel(x1, y) : nullptr, 0.0f, gay.at(x1, y), 0.0f,
                      gby.at(x1, y));
                gby.at(x1, y) = hy;
            }
            for (int32_t x = r.x; x < x1; ++x) {
                merge(&hx, &hy, guide ? g.pixel(x, y1) : nullptr, gax.at(x, y1), 0.0f,
                      gbx.at(x, y1), 0.0f);
                gbx.at(x, y1) = hx;
            }
        }
    }
    lbDestroyTile(ax);
    lbDestroyTile(ay);
    if (rc != LB_ERROR_NONE) {
        lbDestroyTile(bx);
        lbDestroyTile(by);
        return rc;
    }
    *dx = bx;
    *dy = by;
    return LB_ERROR_NONE;
}

}  // namespace lbgradient
