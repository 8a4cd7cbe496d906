#include "classic/wavelet/lwave_convolve2D.h"

#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbPixel.h"
#include "classic/wavelet/lwave_convolve1D.h"

lbError lwave_generateKernel(int kind, lwave_Direction direction, int band, lbSampleType sampleType,
                             lwave_Kernel1D* kernel) {
    kernel->kind = kind;
    kernel->direction = direction;
    kernel->filter = band;
    kernel->sampleType = sampleType;
    return lwave_kernel_completeKernel1D(kernel);
}

static int sameSample(const lbTile* a, const lbTile* b, int x, int y) {
    lbPixel pa, pb;
    lbPixelInitByTile(&pa, a);
    lbPixelInitByTile(&pb, b);
    lbPixelMoveTo(&pa, x, y);
    lbPixelMoveTo(&pb, x, y);
    return pa.current == pb.current;
}

/* Byte range [*low, *high) that a tile's samples occupy, relative to its data. */
static void extent(const lbTile* tile, ptrdiff_t* low, ptrdiff_t* high) {
    const ptrdiff_t spans[3] = {
        (ptrdiff_t)(tile->rect.width - 1) * tile->pixelStride,
        (ptrdiff_t)(tile->rect.height - 1) * tile->rowStride,
        (ptrdiff_t)(lbGetChannelCount(tile->channelDetails) - 1) * tile->channelStride};
    *low = 0;
    *high = lbGetBytesPerSample(tile->sampleType);
    for (int i = 0; i < 3; ++i) {
        *(spans[i] < 0 ? low : high) += spans[i];
    }
}

static int overlaps(const lbTile* a, const lbTile* b) {
    ptrdiff_t aLow, aHigh, bLow, bHigh;
    extent(a, &aLow, &aHigh);
    extent(b, &bLow, &bHigh);
    return a->data + aLow < b->data + bHigh && b->data + bLow < a->data + aHigh;
}

/* A target that is the source itself, sample for sample. */
static int sameSamples(const lbTile* a, const lbTile* b) {
    return a->data == b->data && a->rect.x == b->rect.x && a->rect.y == b->rect.y &&
           a->pixelStride == b->pixelStride && a->rowStride == b->rowStride &&
           a->channelStride == b->channelStride;
}

/* Output rows are computed in bands, so that the intermediate rows stay in cache and
 * no intermediate of the whole source is allocated. */
enum { bandBytes = 256 * 1024, minBandRows = 8 };

/* One target of the banded walk. A target that is the source receives its band in a
 * staging tile, written into the target one band later, when no vertical pass of a
 * later band reads those rows any more. */
typedef struct Target {
    lbTile* tile;
    lbTile* stage;
    lbRect pending; /* rows of the staging tile not yet written into the target */
} Target;

/* Copies a rectangle between tiles of one sample type and channel count, bit for bit. */
static void copyExact(const lbTile* from, const lbRect* r, lbTile* to) {
    const int bytes = lbGetBytesPerSample(from->sampleType);
    for (int c = 0; c < lbGetChannelCount(from->channelDetails); ++c) {
        for (int y = r->y; y < r->y + r->height; ++y) {
            const unsigned char* in =
                lbGetPixelAddress(from, r->x, y) + (ptrdiff_t)c * from->channelStride;
            unsigned char* out = lbGetPixelAddress(to, r->x, y) + (ptrdiff_t)c * to->channelStride;
            if (from->pixelStride == bytes && to->pixelStride == bytes) {
                memcpy(out, in, (size_t)r->width * bytes);
                continue;
            }
            for (int x = 0; x < r->width; ++x) {
                memcpy(out + (ptrdiff_t)x * to->pixelStride, in + (ptrdiff_t)x * from->pixelStride,
                       bytes);
            }
        }
    }
}

static void flush(Target* target) {
    if (target->pending.width > 0 && target->pending.height > 0) {
        copyExact(target->stage, &target->pending, target->tile);
    }
    target->pending.width = 0;
}

/* Rows of the source whose vertical taps all fit. */
static lbRect verticalRows(const lbTile* source, const lwave_Kernel1D* kernel, int d) {
    lbRect rows = source->rect;
    rows.y -= kernel->left * d;
    rows.height -= (kernel->right - kernel->left) * d;
    return rows;
}

/* The rectangle of a horizontal pass's output within `tile`, from intermediate rows. */
static lbRect horizontalRegion(const lbTile* intermediate, const lwave_Kernel1D* kernel, int d,
                               const lbTile* tile) {
    lbRect valid = intermediate->rect, r;
    valid.x -= kernel->left * d;
    valid.width -= (kernel->right - kernel->left) * d;
    lbIntersect2(&valid, &tile->rect, &r);
    return r;
}

/* The two horizontal passes from one band of intermediate rows into a pair of targets
 * (or their staging tiles). */
static lbError filterRows(const lbTile* intermediate, const lwave_Kernel1D* kernelA,
                          const lwave_Kernel1D* kernelB, int dilation, Target* targetA,
                          Target* targetB) {
    Target* pair[2] = {targetA, targetB};
    lbTile* into[2] = {NULL, NULL};
    for (int i = 0; i < 2; ++i) {
        if (!pair[i]->tile) {
            continue;
        }
        into[i] = pair[i]->tile;
        if (pair[i]->stage) {
            into[i] = pair[i]->stage;
            into[i]->rect.y = intermediate->rect.y;
            into[i]->rect.height = intermediate->rect.height;
        }
    }
    lbError error = LB_ERROR_NONE;
    if (into[0] && into[1]) {
        error = lwave_convolve1D_horizontalTwoTargets(intermediate, kernelA, kernelB, dilation,
                                                      into[0], into[1]);
    } else if (into[0] || into[1]) {
        error = lwave_convolve1D_horizontal(intermediate, into[0] ? kernelA : kernelB, dilation,
                                            into[0] ? into[0] : into[1]);
    }
    for (int i = 0; i < 2 && error == LB_ERROR_NONE; ++i) {
        if (into[i] && pair[i]->stage) {
            pair[i]->pending = horizontalRegion(intermediate, i == 0 ? kernelA : kernelB,
                                                dilation + 1, pair[i]->tile);
        }
    }
    return error;
}

static lbError createBandTile(const lbTile* like, lbSampleType type, int rows, lbTile** tile) {
    const lbRect rect = {like->rect.x, like->rect.y, like->rect.width, rows};
    return lbCreateTile(&rect, type, like->channelDetails, LB_BITMAP_PLANAR, tile);
}

lbError lwave_convolve2D(const lbTile* source, const lwave_Kernel1D* kernelA,
                         const lwave_Kernel1D* kernelB, int dilation, lbTile* targetAA,
                         lbTile* targetBA, lbTile* targetAB, lbTile* targetBB) {
    lbTile* const tiles[4] = {targetAA, targetBA, targetAB, targetBB};
    lbTile* first = NULL;
    lbRect common = {0, 0, 0, 0};
    int top = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        if (!tiles[i]) {
            continue;
        }
        const lbRect* r = &tiles[i]->rect;
        if (first) {
            lbIntersect2(&common, r, &common);
            top = r->y < top ? r->y : top;
            bottom = r->y + r->height > bottom ? r->y + r->height : bottom;
        } else {
            first = tiles[i];
            common = *r;
            top = r->y;
            bottom = r->y + r->height;
        }
    }
    if (!first || common.width == 0 || common.height == 0) {
        return LB_ERROR_NONE;
    }
    if (kernelA->left == kernelA->right && kernelB->left == kernelB->right) {
        if (common.width > 0 && common.height > 0 &&
            sameSample(source, first, common.x, common.y)) {
            return LB_ERROR_NONE;
        }
        return lbCopyTile2Tile(source, &common, 0, 0, first);
    }
    const int d = dilation + 1;
    const int needA = targetAA || targetAB, needB = targetBA || targetBB;
    /* Rows that some intermediate can hold and some target wants. */
    const lbRect rowsA = verticalRows(source, kernelA, d), rowsB = verticalRows(source, kernelB, d);
    int from = bottom, to = top;
    if (needA) {
        from = rowsA.y;
        to = rowsA.y + rowsA.height;
    }
    if (needB) {
        from = needA && from < rowsB.y ? from : rowsB.y;
        to = needA && to > rowsB.y + rowsB.height ? to : rowsB.y + rowsB.height;
    }
    from = from > top ? from : top;
    to = to < bottom ? to : bottom;
    if (to <= from || source->rect.width <= 0 || dilation < 0) {
        return dilation < 0 ? LB_ERROR_INVALID_PARAMETER : LB_ERROR_NONE;
    }
    /* Rows above the band that a vertical pass reads: a band that is written into the
     * source must be at least that high. A target that shares the source's samples
     * other than sample for sample takes the whole height in one band. */
    const int above = (kernelA->left < kernelB->left ? -kernelA->left : -kernelB->left) * d;
    const int rowBytes = source->rect.width * lbGetBytesPerSample(first->sampleType);
    int bandRows = bandBytes / (rowBytes > 0 ? rowBytes : 1);
    bandRows = bandRows < minBandRows ? minBandRows : bandRows;
    bandRows = bandRows < above ? above : bandRows;
    Target targets[4];
    int staged = 0;
    for (int i = 0; i < 4; ++i) {
        targets[i] = (Target){tiles[i], NULL, {0, 0, 0, 0}};
        if (tiles[i] && overlaps(tiles[i], source)) {
            if (sameSamples(tiles[i], source)) {
                staged |= 1 << i;
            } else {
                bandRows = to - from;
            }
        }
    }
    bandRows = bandRows > to - from ? to - from : bandRows;
    const int banded = bandRows < to - from;
    lbTile* intermediateA = NULL;
    lbTile* intermediateB = NULL;
    lbError error = LB_ERROR_NONE;
    if (needA) {
        error = createBandTile(source, first->sampleType, bandRows, &intermediateA);
    }
    if (error == LB_ERROR_NONE && needB) {
        error = createBandTile(source, first->sampleType, bandRows, &intermediateB);
    }
    for (int i = 0; i < 4 && error == LB_ERROR_NONE && banded; ++i) {
        if (staged >> i & 1) {
            error = createBandTile(tiles[i], tiles[i]->sampleType, bandRows, &targets[i].stage);
        }
    }
    for (int y = from; y < to && error == LB_ERROR_NONE; y += bandRows) {
        lbTile* intermediates[2] = {intermediateA, intermediateB};
        const lbRect* valid[2] = {&rowsA, &rowsB};
        const lwave_Kernel1D* down[2] = {kernelA, kernelB};
        int present[2] = {0, 0};
        for (int i = 0; i < 2 && error == LB_ERROR_NONE; ++i) {
            if (!intermediates[i]) {
                continue;
            }
            const int start = y > valid[i]->y ? y : valid[i]->y;
            const int end = y + bandRows < valid[i]->y + valid[i]->height
                                ? y + bandRows
                                : valid[i]->y + valid[i]->height;
            intermediates[i]->rect.y = start;
            intermediates[i]->rect.height = end - start;
            present[i] = end > start;
            if (present[i]) {
                error = lwave_convolve1D_vertical(source, down[i], dilation, intermediates[i]);
            }
        }
        for (int i = 0; i < 4; ++i) {
            if (targets[i].stage) {
                flush(&targets[i]);
            }
        }
        if (error == LB_ERROR_NONE && present[0]) {
            error = filterRows(intermediateA, kernelA, kernelB, dilation, &targets[0], &targets[2]);
        }
        if (error == LB_ERROR_NONE && present[1]) {
            error = filterRows(intermediateB, kernelA, kernelB, dilation, &targets[1], &targets[3]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (error == LB_ERROR_NONE && targets[i].stage) {
            flush(&targets[i]);
        }
        lbDestroyTile(targets[i].stage);
    }
    lbDestroyTile(intermediateB);
    lbDestroyTile(intermediateA);
    return error;
}
