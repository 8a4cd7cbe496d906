/*
 * Exercises the convolution and wavelet code and reports through return codes and printed lines. A
 * fixed 4 by 3 picture is convolved and compared with stored numbers, while the round trip takes a
 * caller's tile forward and backward through five-three levels and compares it with a
 * double-precision copy. The round trip and the bordered copy write the same result tile, so the
 * order of those calls decides what it holds at the end.
 */
#include "classic/wavelet/lwave_selfTest.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/wavelet/lwave_boundedCopy.h"
#include "classic/wavelet/lwave_convolve1D.h"
#include "classic/wavelet/lwave_convolve2D.h"
#include "classic/wavelet/lwave_transform2D.h"

int lwave_sameSize(const lbTile* first, const lbTile* second) {
    return first->rect.width == second->rect.width && first->rect.height == second->rect.height;
}

/* The expected values have kernelA along the rows and kernelB down the columns. For the first one,
   row 0 gives 0.5 * 10 + 0.1 * 20 = 7, row 1 gives 0.5 * 40 + 0.1 * 50 = 25, and the column step
   gives 0.6 * 7 - 0.1 * 25 = 1.7; the other taps meet the zero border. */
int lwave_test2D(void) {
    float samples[12] = {10, 20, 30, 20, 40, 50, 60, 60, 50, 60, 80, 200};
    float actual[12] = {0};
    static const float expected[12] = {1.7f,  5.3f,  8.9f,  7.3f,  9.8f,  15.7f,
                                       17.5f, 12.5f, 11.1f, 18.9f, 33.3f, 62.1f};
    static const float coeffsL[4] = {0.1f, 0.3f, 0.5f, 0.1f};
    static const float coeffsH[3] = {-0.3f, 0.6f, -0.1f};
    lbTile source = {{0, 0, 4, 3},
                     LB_SAMPLE_FLOAT32,
                     LB_CHANNELS_GREY,
                     LB_FLAG_VIEW,
                     4,
                     16,
                     4,
                     (unsigned char*)samples,
                     NULL};
    lbTile result = source;
    result.data = (unsigned char*)actual;
    const lwave_Kernel1D kernelA = {0, lwave_Forward, lwave_LowPass, LB_SAMPLE_FLOAT32, 1, -2,
                                    1, coeffsL};
    const lwave_Kernel1D kernelB = {0, lwave_Forward, lwave_HighPass, LB_SAMPLE_FLOAT32, 1, -1,
                                    1, coeffsH};
    lbTile* bordered = NULL;
    /* A border of 2 before and 1 after covers kernelA's taps from -2 to 1 and kernelB's from -1 to
       1. If this copy fails, `actual` stays zero and the comparison below returns 1. */
    if (lwave_image_createBoundedCopy(&source, 2, 2, 1, 1, lwave_BorderZero, &bordered) ==
        LB_ERROR_NONE) {
        lwave_convolve2D(bordered, &kernelA, &kernelB, 0, NULL, &result, NULL, NULL);
        lbDestroyTile(bordered);
    }
    printf("Actual and desired result: \n");
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            printf("%f  ", actual[4 * y + x]);
        }
        printf("\t");
        for (int x = 0; x < 4; ++x) {
            printf("%f ", expected[4 * y + x]);
        }
        printf("\n");
    }
    for (int i = 0; i < 12; ++i) {
        /* The negated test makes a NaN count as a mismatch, since every ordered comparison with
           NaN is false. */
        if (!(fabs((double)actual[i] - (double)expected[i]) < 0.00001)) {
            return i + 1;
        }
    }
    return 0;
}

/* The five-three kernels of one direction at every level, dilation 2^i - 1. */
static lbError fiveThreeOptions(int levels, lwave_Direction direction, lwave_OptionSet* options) {
    memset(options, 0, sizeof *options);
    options->levelCount = levels;
    options->borderTreatment = lwave_BorderReflect;
    for (int i = 0; i < lwave_MaxLevels; ++i) {
        lwave_LevelOptions* level = &options->levels[i];
        /* The distance between taps is dilation + 1, so levels 0, 1 and 2 step by 1, 2 and 4
           samples. */
        level->dilation = (1 << i) - 1;
        const lbError error = lwave_generateKernel(lwave_KernelFiveThree, direction, lwave_LowPass,
                                                   LB_SAMPLE_FLOAT64, &level->lowPass);
        if (error != LB_ERROR_NONE) {
            return error;
        }
        lwave_generateKernel(lwave_KernelFiveThree, direction, lwave_HighPass, LB_SAMPLE_FLOAT64,
                             &level->highPass);
    }
    return LB_ERROR_NONE;
}

static int reach(const lwave_LevelOptions* level) {
    const lwave_Kernel1D* kernels[2] = {&level->lowPass, &level->highPass};
    int most = 0;
    for (int i = 0; i < 2; ++i) {
        most = -kernels[i]->left > most ? -kernels[i]->left : most;
        most = kernels[i]->right > most ? kernels[i]->right : most;
    }
    return most;
}

/* The reconstruction equals the source in double precision wherever every tap of
 * every forward and backward level fits inside the source. */
static int reconstructs(const lbTile* source, const lbTile* rebuilt, const lwave_OptionSet* forward,
                        const lwave_OptionSet* backward) {
    /* The influence of the border moves inward at each level by the reach times the tap distance,
       so the levels add up. If the forward and backward reaches sum to 4, three levels give 4 * (1
       + 2 + 4) = 28. A tile without pixels inside the margin skips the loops and yields 1. */
    int margin = 0;
    for (int i = 0; i < forward->levelCount; ++i) {
        margin += (reach(&forward->levels[i]) + reach(&backward->levels[i])) *
                  (forward->levels[i].dilation + 1);
    }
    const lbRect* r = &rebuilt->rect;
    for (int c = 0; c < lbGetChannelCount(rebuilt->channelDetails); ++c) {
        for (int y = r->y + margin; y < r->y + r->height - margin; ++y) {
            for (int x = r->x + margin; x < r->x + r->width - margin; ++x) {
                const double original =
                    *(const double*)(lbGetPixelAddress(source, x, y) + c * source->channelStride);
                const double value =
                    *(const double*)(lbGetPixelAddress(rebuilt, x, y) + c * rebuilt->channelStride);
                /* The bound is nearly absolute around 0 and relative for large samples: 255 allows
                   2.56e-7. The negated form also rejects NaN. */
                if (!(fabs(value - original) <= 1e-9 * (1.0 + fabs(original)))) {
                    return 0;
                }
            }
        }
    }
    return 1;
}

lbError lwave_testForwardBackwardLevels(const lbTile* source, lbTile* result, int levels) {
    lwave_OptionSet forward, backward;
    lbError error = fiveThreeOptions(levels, lwave_Forward, &forward);
    if (error == LB_ERROR_NONE) {
        error = fiveThreeOptions(levels, lwave_Backward, &backward);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    lbTile* original = NULL;
    lbTile* work = NULL;
    lwave_Transform2D* transform = NULL;
    /* `original` stays untouched as the reference, while `work` is both the input of the forward
       pass and the target of the backward pass. Both must hold doubles, because reconstructs reads
       their samples through double pointers. */
    error = lbCreateTileCopy(source, NULL, LB_SAMPLE_FLOAT64, source->channelDetails,
                             LB_BITMAP_PLANAR, &original);
    if (error == LB_ERROR_NONE) {
        error = lbCreateTileCopy(original, NULL, LB_SAMPLE_FLOAT64, source->channelDetails,
                                 LB_BITMAP_PLANAR, &work);
    }
    if (error == LB_ERROR_NONE) {
        error = lwave_createTransform2D(source, LB_SAMPLE_FLOAT64, work->channelDetails,
                                        LB_BITMAP_PLANAR, &forward, &transform);
    }
    if (error == LB_ERROR_NONE) {
        error = lwave_forward(work, transform);
    }
    if (error == LB_ERROR_NONE) {
        error = lwave_backward(transform, &backward, work);
    }
    if (error == LB_ERROR_NONE) {
        error = lbCopyTile2Tile(work, NULL, 0, 0, result);
    }
    if (error == LB_ERROR_NONE && !reconstructs(original, work, &forward, &backward)) {
        error = LB_ERROR_FAILED;
    }
    /* Reached after success and failure alike, so some of these pointers may still be null. An
       earlier error takes precedence over one from destroying the transform. */
    lbDestroyTile(work);
    lbDestroyTile(original);
    const lbError destroyed = lwave_destroyTransform2D(transform);
    return error != LB_ERROR_NONE ? error : destroyed;
}

lbError lwave_testForwardBackward(const lbTile* source, lbTile* result) {
    return lwave_testForwardBackwardLevels(source, result, lwave_MaxLevels);
}

lbError lwave_testBoundedCopy(const lbTile* source, lbTile* result) {
    int left = 200, top = 100, right = 300, bottom = 400;
    const int same = lwave_sameSize(source, result);
    if (!same) {
        const int dw = result->rect.width - source->rect.width;
        const int dh = result->rect.height - source->rect.height;
        /* Two thirds of the extra size go to the left and top. Subtracting for the other side
           keeps the rounding remainder, so the borders add up to the difference: dw = 100 gives 66
           and 34. */
        left = (2 * dw) / 3;
        top = (2 * dh) / 3;
        right = dw - left;
        bottom = dh - top;
    }
    lbTile* bordered = NULL;
    lbError error = lwave_image_createBoundedCopy(source, left, top, right, bottom,
                                                  lwave_BorderReflect, &bordered);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    if (same) {
        /* The offsets below subtract the window's own corner, so its column 300 lands on the
           result's first column and its row 400 on the first row. */
        const lbRect view = {300, 400, source->rect.width, source->rect.height};
        error =
            lbCopyTile2Tile(bordered, &view, result->rect.x - 300, result->rect.y - 400, result);
    } else {
        error =
            lbCopyTile2Tile(bordered, NULL, left - result->rect.x, top - result->rect.y, result);
    }
    const lbError destroyed = lbDestroyTile(bordered);
    return error != LB_ERROR_NONE ? error : destroyed;
}

lbError lwave_runTests(const lbTile* source, lbTile* result) {
    /* Failures are only recorded here, so a failed test does not stop those after it. */
    lbError outcome = LB_ERROR_NONE;
    printf("Test 1D float32 ====================\n");
    if (lwave_c1dgeneric_test_float() != LB_ERROR_NONE) {
        printf("*** Test 1D Generic float32 failed ***\n");
        outcome = LB_ERROR_FAILED;
    }
    printf("Test 1D float64 ===================\n");
    if (lwave_c1dgeneric_test_double() != LB_ERROR_NONE) {
        printf("*** Test 1D Generic float64 failed ***\n");
        outcome = LB_ERROR_FAILED;
    }
    printf("Test 2D ==========================\n");
    if (lwave_test2D() != 0) {
        printf("*** Test 2D failed ***\n");
        outcome = LB_ERROR_FAILED;
    }
    if (lwave_testForwardBackward(source, result) != LB_ERROR_NONE) {
        printf("*** Test F/B failed ***\n");
        outcome = LB_ERROR_FAILED;
    }
    /* Has to come last, since it writes over the reconstruction left in `result`; its error code
       does not affect the outcome. */
    lwave_testBoundedCopy(source, result);
    return outcome;
}
