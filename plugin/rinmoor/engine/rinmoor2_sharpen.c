/* The engine's unsharp mask. */
#include "plugin/rinmoor/engine/rinmoor2_sharpen.h"

#include "classic/wavelet/lwave_convolve2D.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"

/* Sharpens Y by adding back its difference from a small blur, and copies Cb and Cr. The entry
   point checks the tiles, narrows the work area and prepares a bordered input; the worker then
   builds the kernel, blurs Y into a temporary tile and writes the result. Granularity times scale
   sets the kernel: one tap up to 0.25, three up to 0.5 and five above, with the centre chosen so
   that the taps sum to 1. */
lbError rinmoor2_scaleSharpenKernel(float x, float kernel[5], int* first, int* last) {
    for (int i = 0; i < 5; ++i) {
        kernel[i] = 0.0f;
    }
    kernel[2] = 1.0f;
    *first = 0;
    *last = 0;
    if (x <= 0.25f) {
        return LB_ERROR_NONE;
    }
    /* Starts from 0 at x = 0.25, so the kernel widens without a jump. At x = 0.5 the side taps are
       0.0733 and the centre is 0.8533. */
    float c = (4.0f * x - 1.0f) / 3.0f * 0.22f;
    kernel[1] = kernel[3] = c;
    if (x <= 0.5f) {
        kernel[2] = 1.0f - c - c;
        *first = -1;
        *last = 1;
        return LB_ERROR_NONE;
    }
    /* The outer taps also grow from 0, at x = 0.5. At x = 1 the taps are 0.04, 0.22, 0.48, 0.22
       and 0.04. */
    float e = (2.0f * x - 1.0f) * 0.04f;
    kernel[0] = kernel[4] = e;
    kernel[2] = 1.0f - e - c - c - e;
    *first = -2;
    *last = 2;
    return LB_ERROR_NONE;
}

lbError rinmoor2_sharpenWorker(const lbTile* input, const lbTile* unused, const lbRect* rect,
                               const rinmoor2_Profile* profile, lbTile* destination, float scale,
                               float amount) {
    (void)unused;
    if (rect->width <= 0 || rect->height <= 0) {
        return LB_ERROR_NONE;
    }
    float granularity = 0.0f;
    rinmoor2_getNoiseGranularityFactor(profile, &granularity);
    float coefficients[5];
    lwave_Kernel1D kernel = {0};
    rinmoor2_scaleSharpenKernel(granularity * scale, coefficients, &kernel.left, &kernel.right);
    kernel.kind = 1;
    kernel.filter = lwave_LowPass;
    kernel.sampleType = LB_SAMPLE_FLOAT32;
    kernel.divisor = 1;
    /* Points at the leftmost tap in use, not at the start of the array: left = -1 selects index 1,
       and a single tap selects index 2. */
    kernel.coefficients = &coefficients[kernel.left + 2];

    lbTile* blur = NULL;
    lbError error =
        lbCreateTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GREY, LB_BITMAP_PLANAR, &blur);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    lbTile luminance;
    rinmoor2_pickChannel(input, rinmoor2_ChannelY, &luminance);
    /* The blur is finished in its own tile before the first pixel is written, so the result stays
       right even if the input shares its pixels with the destination. */
    error = lwave_convolve2D(&luminance, &kernel, &kernel, 0, blur, NULL, NULL, NULL);
    if (error != LB_ERROR_NONE) {
        lbDestroyTile(blur);
        return error;
    }
    /* An amount of 1 doubles the difference: Y 0.5 over a blur of 0.4 becomes 0.7. An amount of 0
       leaves Y as it was. */
    const float strength = 2.0f * amount;
    for (int y = rect->y; y < rect->y + rect->height; ++y) {
        const float* blurred = (const float*)lbGetPixelAddress(blur, rect->x, y);
        for (int x = rect->x; x < rect->x + rect->width; ++x) {
            float v = *rinmoor2_floatAt(input, 0, x, y);
            float cb = *rinmoor2_floatAt(input, 1, x, y);
            float cr = *rinmoor2_floatAt(input, 2, x, y);
            *rinmoor2_floatAt(destination, 0, x, y) = (v - blurred[x - rect->x]) * strength + v;
            *rinmoor2_floatAt(destination, 1, x, y) = cb;
            *rinmoor2_floatAt(destination, 2, x, y) = cr;
        }
    }
    return lbDestroyTile(blur);
}

lbError rinmoor2_sharpen(const lbTile* source, const lbTile* limitTile, const lbRect* limitRect,
                         const rinmoor2_Profile* profile, lbTile* destination, float scale,
                         float amount) {
    lbError error = rinmoor2_checkYCbCr(source);
    if (error == LB_ERROR_NONE) {
        error = rinmoor2_checkYCbCr(destination);
    }
    if (error != LB_ERROR_NONE) {
        return error;
    }
    if (!(amount >= 0.0f && amount <= 1.0f)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lbRect work = source->rect;
    if (limitRect) {
        lbIntersect2(&work, limitRect, &work);
    }
    lbRect need;
    /* Taken before the work area is cut to the destination and the limiting tile. Those cuts only
       shrink it, so the two-pixel border still covers each pixel the blur reads. */
    rinmoor2_getRequiredSharpenRect(&work, &need);
    lbIntersect2(&work, &destination->rect, &work);
    if (limitTile) {
        lbIntersect2(&work, &limitTile->rect, &work);
    }
    lbTile cutout, *bounded = NULL;
    const lbTile* input = NULL;
    error = rinmoor2_createBorderedInput(source, &need, lwave_BorderRepeatLast, &cutout, &bounded,
                                         &input);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = rinmoor2_sharpenWorker(input, NULL, &work, profile, destination, scale, amount);
    lbError destroyed = lbDestroyTile(bounded);
    return error != LB_ERROR_NONE ? error : destroyed;
}
