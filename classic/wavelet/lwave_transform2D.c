/*
 * Splits a tile into detail bands and a coarse band over several levels, and rebuilds a tile from
 * them. A transform is created first, which stores the option set that later fixes the level
 * count; then lwave_forward fills the bands, lwave_backward consumes them and
 * lwave_destroyTransform2D frees them. Between levels the low-low band lives in one work tile,
 * seen through views that share its storage. That tile is the coarse band or the output itself
 * when canCarry allows it, and a temporary otherwise.
 */
#include "classic/wavelet/lwave_transform2D.h"

#include <stdlib.h>
#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/wavelet/lwave_convolve2D.h"
#include "classic/wavelet/lwave_sum.h"

/* Rounds the quotient up: for a = 7, b = 2 the remainder 1 lifts a to 8 and the result is 4,
   matching the kept indices 0, 2, 4 and 6. */
int lwave_down(int a, int b) {
    if (a % b != 0) {
        a = a + b - a % b;
    }
    return a / b;
}

/* A tile of the library cleared to zero: the passes write only where their taps fit,
 * and what they leave must not be whatever the allocator handed out. */
static lbError createClearedTile(const lbRect* rect, lbSampleType sampleType,
                                 lbChannelDetails channelDetails, lbBitmapFormat format,
                                 lbTile** tile) {
    const lbError error = lbCreateTile(rect, sampleType, channelDetails, format, tile);
    /* The tile pointer is used only after creation succeeded. Zero bytes also read as 0.0 in the
       floating-point sample types. */
    if (error == LB_ERROR_NONE) {
        memset((*tile)->data, 0, (size_t)lbGetTileMemSize(*tile));
    }
    return error;
}

/* The rectangle of the next level: a resample factor f keeps every (f + 1)-th row and
 * column; a negative factor counts as 0. */
static void reduce(lbRect* rect, int resample) {
    if (resample > 0) {
        rect->width = lwave_down(rect->width, resample + 1);
        rect->height = lwave_down(rect->height, resample + 1);
    }
}

/* The same samples seen at every (resample + 1)-th row and column. */
static void reduceView(lbTile* view, int resample) {
    if (resample > 0) {
        reduce(&view->rect, resample);
        view->rowStride *= resample + 1;
        view->pixelStride *= resample + 1;
    }
}

/* Whether `carrier` can stand for the work tile of a transform of `like`: the same
 * rectangle and samples, and no level resampled. */
static int canCarry(const lbTile* carrier, const lbTile* like, const lwave_LevelOptions* options,
                    int levels) {
    /* The last level's resample is left out because no further level reads a reduced band after
       it. */
    for (int i = 0; i < levels - 1; ++i) {
        if (options[i].resample > 0) {
            return 0;
        }
    }
    return carrier->sampleType == like->sampleType &&
           carrier->channelDetails == like->channelDetails && carrier->rect.x == like->rect.x &&
           carrier->rect.y == like->rect.y && carrier->rect.width == like->rect.width &&
           carrier->rect.height == like->rect.height;
}

/* Also serves half-built transforms: slots that were never filled are still null from calloc and
   are passed to lbDestroyTile as such. */
lbError lwave_destroyTransform2D(lwave_Transform2D* transform) {
    if (!transform) {
        return LB_ERROR_NONE;
    }
    for (int j = 0; j < lwave_MaxLevels; ++j) {
        lbDestroyTile(transform->firstDetail[j]);
        lbDestroyTile(transform->secondDetail[j]);
        lbDestroyTile(transform->thirdDetail[j]);
    }
    lbDestroyTile(transform->coarse);
    free(transform);
    return LB_ERROR_NONE;
}

lbError lwave_createTransform2D(const lbTile* templateTile, lbSampleType sampleType,
                                lbChannelDetails channelDetails, lbBitmapFormat bitmapFormat,
                                const lwave_OptionSet* forwardOptions, lwave_Transform2D** out) {
    const int levels = forwardOptions->levelCount;
    /* The band arrays and the option levels have a fixed size, so a larger count would index past
       them. */
    if (levels > lwave_MaxLevels) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    /* Zeroed memory makes every band slot null, which the cleanup below relies on when creation
       stops midway. */
    lwave_Transform2D* transform = calloc(1, sizeof *transform);
    if (!transform) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    lbRect rect = templateTile->rect;
    lbError error = LB_ERROR_NONE;
    for (int j = 0; j < lwave_MaxLevels && error == LB_ERROR_NONE; ++j) {
        if (j > 0) {
            reduce(&rect, forwardOptions->levels[j - 1].resample);
        }
        if (j < levels) {
            lbTile** bands[3] = {&transform->firstDetail[j], &transform->secondDetail[j],
                                 &transform->thirdDetail[j]};
            for (int b = 0; b < 3 && error == LB_ERROR_NONE; ++b) {
                error =
                    createClearedTile(&rect, sampleType, channelDetails, bitmapFormat, bands[b]);
            }
        }
    }
    /* A negative count skips this as well, leaving a valid transform with no tiles at all. */
    if (error == LB_ERROR_NONE && levels >= 0) {
        error =
            createClearedTile(&rect, sampleType, channelDetails, bitmapFormat, &transform->coarse);
    }
    if (error != LB_ERROR_NONE) {
        lwave_destroyTransform2D(transform);
        return error;
    }
    /* The struct is copied, and lwave_forward and lwave_backward take their level count from this
       copy. */
    transform->options = *forwardOptions;
    *out = transform;
    return LB_ERROR_NONE;
}

lbError lwave_forward(const lbTile* input, lwave_Transform2D* transform) {
    const int levels = transform->options.levelCount;
    const lwave_LevelOptions* options = transform->options.levels;
    /* Such a transform has no coarse tile to write, so there is nothing to do and this counts as
       success. */
    if (levels < 0) {
        return LB_ERROR_NONE;
    }
    if (levels == 0) {
        return lbCopyTile2Tile(input, NULL, 0, 0, transform->coarse);
    }
    /* One level needs no intermediate band, so the input goes straight into the final tiles. */
    if (levels == 1) {
        return lwave_convolve2D(input, &options[0].lowPass, &options[0].highPass,
                                options[0].dilation, transform->coarse, transform->firstDetail[0],
                                transform->secondDetail[0], transform->thirdDetail[0]);
    }
    /* Without resampling the coarse tile can carry the levels itself: the values the
     * passes compute are the same, and no work tile is allocated and cleared. */
    lbTile* work = NULL;
    lbError error = LB_ERROR_NONE;
    if (canCarry(transform->coarse, input, options, levels)) {
        work = transform->coarse;
    } else {
        error = createClearedTile(&input->rect, input->sampleType, input->channelDetails,
                                  LB_BITMAP_PLANAR, &work);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The middle levels read and write the work tile in one call: the convolution
     * reads each source row before it writes that row of a target. */
    lbTile view = *work;
    /* With three levels the path is input to view, view to view, view to coarse, each step also
       writing its own three detail tiles. An error ends the loop instead of returning, so the work
       tile is still released. */
    for (int i = 0; i < levels && error == LB_ERROR_NONE; ++i) {
        if (i > 0) {
            /* The previous level's resample applies before this level reads, so both its source
               and a middle level's target lie on the reduced grid. */
            reduceView(&view, options[i - 1].resample);
        }
        error = lwave_convolve2D(i == 0 ? input : &view, &options[i].lowPass, &options[i].highPass,
                                 options[i].dilation, i == levels - 1 ? transform->coarse : &view,
                                 transform->firstDetail[i], transform->secondDetail[i],
                                 transform->thirdDetail[i]);
    }
    /* A borrowed coarse tile belongs to the transform and must survive; only the temporary is
       destroyed. */
    if (work != transform->coarse) {
        lbDestroyTile(work);
    }
    return error;
}

lbError lwave_backwardSingle(const lbTile* coarseInput, lbTile* firstDetail, lbTile* secondDetail,
                             lbTile* thirdDetail, const lwave_LevelOptions* backwardLevel,
                             lbTile* output) {
    const int d = backwardLevel->dilation, r = backwardLevel->resample;
    if (r < 0 || d < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (r > 0) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    const lwave_Kernel1D* a = &backwardLevel->lowPass;
    const lwave_Kernel1D* b = &backwardLevel->highPass;
    /* Each call asks for a single band, and the position of its one non-null target selects the
       pair of kernels: low-low for the coarse input, then the three detail pairings. The output
       may share storage with the coarse input, as it does in lwave_backward when levels are
       carried in place. */
    lbError error = lwave_convolve2D(coarseInput, a, b, d, output, NULL, NULL, NULL);
    if (error == LB_ERROR_NONE) {
        error = lwave_convolve2D(firstDetail, a, b, d, NULL, firstDetail, NULL, NULL);
    }
    if (error == LB_ERROR_NONE) {
        error = lwave_convolve2D(secondDetail, a, b, d, NULL, NULL, secondDetail, NULL);
    }
    if (error == LB_ERROR_NONE) {
        error = lwave_convolve2D(thirdDetail, a, b, d, NULL, NULL, NULL, thirdDetail);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The output already holds the filtered coarse band and is the first operand as well as the
       destination. The sum must therefore come after all four convolutions. If the default case is
       reached, the details have already been filtered. */
    switch (output->sampleType) {
        case LB_SAMPLE_FLOAT64:
            lwave_sum_double(output, firstDetail, secondDetail, thirdDetail, output);
            return LB_ERROR_NONE;
        case LB_SAMPLE_FLOAT32:
            lwave_sum_float(output, firstDetail, secondDetail, thirdDetail, output);
            return LB_ERROR_NONE;
        case LB_SAMPLE_INT32:
            lwave_sum_int(output, firstDetail, secondDetail, thirdDetail, output);
            return LB_ERROR_NONE;
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

lbError lwave_backward(lwave_Transform2D* transform, const lwave_OptionSet* backwardOptions,
                       lbTile* output) {
    const int levels = transform->options.levelCount;
    const lwave_LevelOptions* options = backwardOptions->levels;
    /* The bands were laid out for the stored level count, so another count would address missing
       levels or leave some out. */
    if (backwardOptions->levelCount != levels) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    if (levels < 0) {
        return LB_ERROR_NONE;
    }
    if (levels == 0) {
        return lbCopyTile2Tile(transform->coarse, NULL, 0, 0, output);
    }
    if (levels == 1) {
        return lwave_backwardSingle(transform->coarse, transform->firstDetail[0],
                                    transform->secondDetail[0], transform->thirdDetail[0],
                                    &options[0], output);
    }
    /* Checked before any view is built, since reduceView would silently treat a negative value as
       zero. The last level's value is left to lwave_backwardSingle. */
    for (int i = 0; i < levels - 1; ++i) {
        if (options[i].resample < 0) {
            return LB_ERROR_INVALID_PARAMETER;
        }
    }
    /* Without resampling the output can carry the partial reconstruction itself. */
    const lbTile* level0 = transform->firstDetail[0];
    lbTile* work = NULL;
    lbError error = LB_ERROR_NONE;
    if (canCarry(output, level0, options, levels)) {
        work = output;
    } else {
        error = createClearedTile(&level0->rect, level0->sampleType, level0->channelDetails,
                                  LB_BITMAP_PLANAR, &work);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* All views point into the same work storage and differ only in size and strides; none of them
       owns it. */
    lbTile views[lwave_MaxLevels];
    views[0] = *work;
    for (int i = 1; i < levels; ++i) {
        views[i] = views[i - 1];
        reduceView(&views[i], options[i - 1].resample);
    }
    /* Runs from the deepest level up. With three levels: coarse to views[2], views[2] to views[1],
       views[1] to output. The coarse tile is only read, so it keeps its values, unlike the
       details. */
    for (int j = levels - 1; j >= 0 && error == LB_ERROR_NONE; --j) {
        error = lwave_backwardSingle(j == levels - 1 ? transform->coarse : &views[j + 1],
                                     transform->firstDetail[j], transform->secondDetail[j],
                                     transform->thirdDetail[j], &options[j],
                                     j == 0 ? output : &views[j]);
    }
    /* When the output served as the work tile it belongs to the caller and is kept. */
    if (work != output) {
        lbDestroyTile(work);
    }
    return error;
}
