/* Row walk of the whole-pixel pass: four rows at a time, each run of positions that
 * reads the source the same way (before, inside or after its columns, before or
 * after writeStart) handed to the pixel recursion in one call. */
#include "classic/blur/lbGaussianBlurYoungVanVlietVector.h"

#include <string.h>

#include "classic/blur/lbGaussianBlurYoungVanVlietWorker.h"
#include "classic/blur/lbYoungVanVlietPixelRun.h"

/* Filters lines firstLine to lastLine, both inclusive, over positions runStart to runEnd.
   Positions before writeStart only advance the recursion's state. Each group of rows starts from a
   fresh state, so groups do not depend on each other. */
static void pixelRows(int firstLine, int lastLine, int runStart, int writeStart, int runEnd,
                      const lbTile* src, lbTile* dst, const lbYvvCoefficients* c,
                      lbYvvPixelRun run) {
    const lbYvvSide source = {src, NULL};
    /* A 64-bit counter can step past a lastLine near INT_MAX without overflow. */
    for (int64_t y = firstLine; y <= lastLine; y += LB_YVV_PIXEL_ROWS) {
        /* The last group may be short: ten lines go as 4, 4 and 2. */
        int rows =
            lastLine - y + 1 < LB_YVV_PIXEL_ROWS ? (int)(lastLine - y + 1) : LB_YVV_PIXEL_ROWS;
        const unsigned char* srcRow[LB_YVV_PIXEL_ROWS];
        unsigned char* dstRow[LB_YVV_PIXEL_ROWS];
        for (int r = 0; r < rows; ++r) {
            lbYvvSpan line = lbYvvSpanOf(&source, 1, (int)y + r);
            /* The source row uses the clamped line, the destination row the line itself, so dst
               must hold every line asked for. Widening before the product keeps large offsets out
               of int arithmetic, and strides may be negative in mirrored views. */
            srcRow[r] = src->data + ((ptrdiff_t)line.clamped - src->rect.y) * src->rowStride;
            dstRow[r] = dst->data + ((ptrdiff_t)y + r - dst->rect.y) * dst->rowStride;
        }
        lbYvvPixelState state;
        /* Seeds the recursion's three previous results with the samples just before runStart,
           newest in slot 0: for runStart 10, columns 7, 8 and 9 go to slots 2, 1 and 0. This
           happens before anything is written, which matters when src and dst are the same tile. */
        for (int k = 0; k < 3; ++k) {
            lbYvvSpan at = lbYvvSpanOf(&source, 0, runStart - 3 + k);
            ptrdiff_t offset = ((ptrdiff_t)at.clamped - src->rect.x) * src->pixelStride;
            for (int r = 0; r < rows; ++r) {
                float x[4];
                memcpy(x, srcRow[r] + offset, sizeof x);
                for (int lane = 0; lane < 4; ++lane) {
                    state.w[r][2 - k][lane] = x[lane];
                }
            }
        }
        for (int64_t pos = runStart; pos <= runEnd;) {
            lbYvvSpan at = lbYvvSpanOf(&source, 0, (int)pos);
            /* The end is exclusive and capped one past runEnd, so that end - pos is the number of
               pixels. */
            int64_t end = at.end < (int64_t)runEnd + 1 ? at.end : (int64_t)runEnd + 1;
            int writing = pos >= writeStart;
            /* A call either writes all its pixels or none, so a stretch that crosses writeStart is
               cut there. With source columns 0 to 99, writeStart 50 and runEnd 149, the calls
               cover 0-49 unwritten, 50-99 written, and 100-149 written. */
            if (!writing && end > writeStart) {
                end = writeStart;
            }
            const unsigned char* from[LB_YVV_PIXEL_ROWS];
            unsigned char* to[LB_YVV_PIXEL_ROWS];
            ptrdiff_t offset = ((ptrdiff_t)at.clamped - src->rect.x) * src->pixelStride;
            ptrdiff_t written = (ptrdiff_t)(pos - dst->rect.x) * dst->pixelStride;
            for (int r = 0; r < rows; ++r) {
                from[r] = srcRow[r] + offset;
                to[r] = dstRow[r] + written;
            }
            /* A source step of 0 feeds the same edge pixel again for positions outside the source.
               The state passes from call to call, so the cuts do not alter the recursion. */
            run(from, at.stepping ? src->pixelStride : 0, writing ? to : NULL, dst->pixelStride,
                (int)(end - pos), rows, &state, c);
            pos = end;
        }
    }
}

void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2SSE2(LB_YVV_PASS_ARGUMENTS(lbTile,
                                                                                         lbTile)) {
    /* The initializer is positional, so the order B, c1, c2, c3 must match the struct. */
    const lbYvvCoefficients c = {B, c1, c2, c3};
    pixelRows(firstLine, lastLine, runStart, writeStart, runEnd, src, dst, &c, lbYvvPixelRun_SSE2);
}

void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2ANSIC(LB_YVV_PASS_ARGUMENTS(lbTile,
                                                                                          lbTile)) {
    const lbYvvCoefficients c = {B, c1, c2, c3};
    pixelRows(firstLine, lastLine, runStart, writeStart, runEnd, src, dst, &c, lbYvvPixelRun_ANSIC);
}

/* Adapts pixelRows to the plan's row pass type. Both sides must be tiles, since a set would leave
   the tile pointer null; the cast drops const because a side holds its tile as const even when it
   is the one written. */
static void rowsSSE2(const lbYvvPass* p, lbYvvSide s, lbYvvSide d) {
    pixelRows(p->firstLine, p->lastLine, p->runStart, p->writeStart, p->runEnd, s.tile,
              (lbTile*)d.tile, &p->coefficients, lbYvvPixelRun_SSE2);
}

static void rowsANSIC(const lbYvvPass* p, lbYvvSide s, lbYvvSide d) {
    pixelRows(p->firstLine, p->lastLine, p->runStart, p->writeStart, p->runEnd, s.tile,
              (lbTile*)d.tile, &p->coefficients, lbYvvPixelRun_ANSIC);
}

/* Does not check type or layout: callers must have found both tiles to be packed float with four
   channels. */
static lbError vectorWorker(const lbTile* src, double sigma, lbTile* dst, int sse2) {
    if (!(sigma >= 0.5)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    /* Interleaved float temporaries let pixelRows read and write the strip as whole pixels. The
       row function is picked to match the sse2 flag, which the plan also carries. */
    lbYvvBlurPlan plan = {LB_SAMPLE_FLOAT32, LB_BITMAP_INTERLEAVED, 4, sse2,
                          sse2 ? rowsSSE2 : rowsANSIC};
    return lbYvvBlur((lbYvvSide){src, NULL}, (lbYvvSide){dst, NULL}, sigma, &plan);
}

lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2SSE2(const lbTile* src, double sigma,
                                                         lbTile* dst) {
    return vectorWorker(src, sigma, dst, 1);
}

/* Runs the same plan with the portable row recursion. */
lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2ANSIC(const lbTile* src, double sigma,
                                                          lbTile* dst) {
    return vectorWorker(src, sigma, dst, 0);
}
