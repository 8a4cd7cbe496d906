#include "classic/wavelet/lwave_convolve2D.h"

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

/* The source filtered down its columns with one kernel, over the rows where all taps
 * fit: the horizontal passes then read no row that this pass did not write. Null in
 * *intermediate when no row fits. */
static lbError filterColumns(const lbTile* source, const lwave_Kernel1D* kernel, int dilation,
                             lbSampleType type, lbTile** intermediate) {
    const int d = dilation + 1;
    lbRect rows = source->rect;
    rows.y -= kernel->left * d;
    rows.height -= (kernel->right - kernel->left) * d;
    *intermediate = NULL;
    if (rows.height <= 0 || rows.width <= 0) {
        return LB_ERROR_NONE;
    }
    lbError error =
        lbCreateTile(&rows, type, source->channelDetails, LB_BITMAP_PLANAR, intermediate);
    if (error == LB_ERROR_NONE) {
        error = lwave_convolve1D_vertical(source, kernel, dilation, *intermediate);
    }
    return error;
}

/* The two horizontal passes over one intermediate: both at once when both targets are
 * present. */
static lbError filterRows(const lbTile* intermediate, const lwave_Kernel1D* kernelA,
                          const lwave_Kernel1D* kernelB, int dilation, lbTile* targetA,
                          lbTile* targetB) {
    if (!intermediate || (!targetA && !targetB)) {
        return LB_ERROR_NONE;
    }
    if (targetA && targetB) {
        return lwave_convolve1D_horizontalTwoTargets(intermediate, kernelA, kernelB, dilation,
                                                     targetA, targetB);
    }
    return targetA ? lwave_convolve1D_horizontal(intermediate, kernelA, dilation, targetA)
                   : lwave_convolve1D_horizontal(intermediate, kernelB, dilation, targetB);
}

lbError lwave_convolve2D(const lbTile* source, const lwave_Kernel1D* kernelA,
                         const lwave_Kernel1D* kernelB, int dilation, lbTile* targetAA,
                         lbTile* targetBA, lbTile* targetAB, lbTile* targetBB) {
    lbTile* const targets[4] = {targetAA, targetBA, targetAB, targetBB};
    lbTile* first = NULL;
    lbRect common = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        if (!targets[i]) {
            continue;
        }
        if (first) {
            lbIntersect2(&common, &targets[i]->rect, &common);
        } else {
            first = targets[i];
            common = first->rect;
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
    lbTile* intermediateA = NULL;
    lbTile* intermediateB = NULL;
    lbError error = LB_ERROR_NONE;
    if (targetAA || targetAB) {
        error = filterColumns(source, kernelA, dilation, first->sampleType, &intermediateA);
    }
    if (error == LB_ERROR_NONE && (targetBA || targetBB)) {
        error = filterColumns(source, kernelB, dilation, first->sampleType, &intermediateB);
    }
    if (error == LB_ERROR_NONE) {
        error = filterRows(intermediateA, kernelA, kernelB, dilation, targetAA, targetAB);
    }
    if (error == LB_ERROR_NONE) {
        error = filterRows(intermediateB, kernelA, kernelB, dilation, targetBA, targetBB);
    }
    lbDestroyTile(intermediateB);
    lbDestroyTile(intermediateA);
    return error;
}
