/* The reference order of the engine's stages. */
#include "plugin/rinmoor/engine/rinmoor2_denoise.h"

#include <stdlib.h>

#include "plugin/rinmoor/engine/rinmoor2_blending.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_sharpen.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

/* The working records are large; they live on the heap for the call. */
typedef struct Work {
    /* Each of these three records is derived from the one before: measured traits give the
       profile, and the profile gives the thresholds. */
    rinmoor2_FeatureTraitSet traits;
    rinmoor2_Profile profile;
    rinmoor2_Thresholds thresholds;
    lbTile* ycbcr;
    lbTile* denoised;
    /* Colour cells over the area all three channel transforms need; read while thresholds are
       applied. */
    lbTile* closest;
    lbTile* mask;
    rinmoor2_Stopwatch watch;
} Work;

/* The common exit once the record exists. It frees the record itself, so nothing in it may be used
   afterwards, and it passes the result through so that callers can return in one statement. */
static lbError finish(Work* work, lbError result) {
    lbDestroyTile(work->mask);
    lbDestroyTile(work->closest);
    lbDestroyTile(work->ycbcr);
    lbDestroyTile(work->denoised);
    free(work);
    return result;
}

/* Denoises one channel: a forward transform of the YCbCr tile, thresholds applied to the
   coefficients in place, and a backward transform into the same channel of the denoised tile. The
   closest-colour tile and the thresholds must be ready before. */
static lbError denoiseChannel(Work* w, rinmoor2_Channel c, int levels, const lbRect* required) {
    if (levels > 5) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    lwave_OptionSet set;
    lbError error = rinmoor2_generateOptionSet(c, levels, LB_SAMPLE_FLOAT32, lwave_Forward, &set);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* Serves only to carry the rectangle; no other field is set, and the format is passed
       separately. */
    lbTile area;
    area.rect = *required;
    lwave_Transform2D* transform = NULL;
    error = lwave_createTransform2D(&area, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, &set,
                                    &transform);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = rinmoor2_forward(w->ycbcr, w->ycbcr, c, transform);
    rinmoor2_takeLapAndPrint("forward", &w->watch);
    if (error == LB_ERROR_NONE) {
        error = rinmoor2_applyThresholds(w->closest, &w->thresholds, c, transform, transform);
        rinmoor2_takeLapAndPrint("applyThresholds", &w->watch);
    }
    if (error == LB_ERROR_NONE) {
        error = rinmoor2_backward(transform, c, w->denoised);
        rinmoor2_takeLapAndPrint("backward", &w->watch);
    }
    /* Runs after a failed stage too, so the transform is not leaked; the error of the stage takes
       precedence over one from the release. */
    lbError destroyed = lwave_destroyTransform2D(transform);
    return error != LB_ERROR_NONE ? error : destroyed;
}

static lbError fillMask(Work* w, const rinmoor2_UIParams* params, float scale) {
    switch (params->mode) {
        case RINMOOR2_MODE_CONTROL_POINTS:
            /* Priors of 0.5 give the same neutral amount that the colour-range mask starts from. */
            return rinmoor2_initializeBlendingMaskVelm(w->ycbcr, w->ycbcr->rect.width,
                                                       w->ycbcr->rect.height, params, w->mask,
                                                       scale, 0.5f, 0.5f);
        case RINMOOR2_MODE_COLOR_RANGES:
            return rinmoor2_initializeBlendingMaskMatrix(w->ycbcr, params, w->mask);
        case RINMOOR2_MODE_GLOBAL:
            return rinmoor2_initializeBlendingMaskGlobal(params, w->mask);
        default:
            return RINMOOR2_STAGE_FAILED;
    }
}

/* Runs the whole chain on one image: conversion to YCbCr, measurement of the features, thresholds,
   the three channels, mask, sharpening, blend and conversion back. A failure ends the chain at
   once through finish, and several stages have their own error replaced by the general stage
   failure. */
lbError rinmoor2_denoise(const lbImage* input, const rinmoor2_FeatureSet* features,
                         const rinmoor2_UIParams* params, lbImage* output, float scale,
                         float sharpenAmount) {
    if (input->kind != LB_IMAGE_TILE) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    /* Zeroed memory makes the tile pointers null, so finish can be called before any of them is
       created. */
    Work* w = calloc(1, sizeof *w);
    if (!w) {
        return RINMOOR2_STAGE_FAILED;
    }
    rinmoor2_stopwatch_start(&w->watch);
    /* The tables must exist before the stages that look values up in them, such as the masks. */
    rinmoor2_lookup_assertInitialized();
    const lbRect r = input->tile.rect;

    if (lbCreateTile(&r, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &w->ycbcr) !=
        LB_ERROR_NONE) {
        return finish(w, RINMOOR2_STAGE_FAILED);
    }
    lbError error = rinmoor2_rgb2ycbcr(input, w->ycbcr);
    rinmoor2_takeLapAndPrint("rgb2ycbcr", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, error);
    }
    if (lbCreateTile(&r, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &w->denoised) !=
        LB_ERROR_NONE) {
        return finish(w, RINMOOR2_STAGE_FAILED);
    }

    int count = features->count;
    /* The count comes from the caller and indexes fixed arrays, so it is checked before the first
       write. Zero passes, and the profile is then made from an empty set. */
    if (count < 0 || count > RINMOOR2_MAX_FEATURES) {
        return finish(w, LB_ERROR_INVALID_PARAMETER);
    }
    w->traits.count = count;
    /* Stops at the first feature that fails, and its error is returned after the lap is printed. */
    for (int i = 0; i < count && error == LB_ERROR_NONE; ++i) {
        error = rinmoor2_measureFeature(w->ycbcr, &features->rects[i], &w->traits.traits[i]);
    }
    rinmoor2_takeLapAndPrint("measureFeature", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, error);
    }
    rinmoor2_traitSetToProfile(&w->traits, &w->profile);
    rinmoor2_takeLapAndPrint("traitSetToProfile", &w->watch);
    error = rinmoor2_profileToThresholds(&w->profile, &w->thresholds, scale);
    rinmoor2_takeLapAndPrint("profileToThresholds", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, error);
    }

    int levels[RINMOOR2_CHANNELS];
    lbRect required[RINMOOR2_CHANNELS];
    for (int c = 0; c < RINMOOR2_CHANNELS; ++c) {
        /* The number of levels depends on channel and scale, and the area a transform needs
           depends on that number, so the two are found in this order. */
        error = rinmoor2_getResolutionCount(c, &levels[c], scale);
        if (error == LB_ERROR_NONE) {
            error = rinmoor2_getRequiredRect(&r, c, levels[c], &required[c]);
        }
        if (error != LB_ERROR_NONE) {
            return finish(w, error);
        }
    }
    lbRect all;
    /* The union lets one closest-colour tile serve all three channels, whose required areas may
       differ. */
    lbUnionTwoRects(&required[0], &required[1], &all);
    lbUnionTwoRects(&all, &required[2], &all);
    error = rinmoor2_createClosestColorImage(w->ycbcr, &all, &w->closest);
    rinmoor2_takeLapAndPrint("createClosestColorImage", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, error);
    }
    for (int c = 0; c < RINMOOR2_CHANNELS && error == LB_ERROR_NONE; ++c) {
        error = denoiseChannel(w, c, levels[c], &required[c]);
    }
    if (error != LB_ERROR_NONE) {
        return finish(w, error);
    }

    if (rinmoor2_createBlendingMask(&w->closest->rect, &w->mask) != LB_ERROR_NONE) {
        return finish(w, RINMOOR2_STAGE_FAILED);
    }
    error = fillMask(w, params, scale);
    rinmoor2_takeLapAndPrint("createInitBlendingMask", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, RINMOOR2_STAGE_FAILED);
    }
    /* Sharpening works on the denoised tile in place and comes before the blend, so the mask also
       decides how much of the sharpened result is seen. An amount of zero or less skips it, but
       its lap is still printed. */
    if (sharpenAmount > 0.0f) {
        error = rinmoor2_sharpen(w->denoised, w->mask, &w->denoised->rect, &w->profile, w->denoised,
                                 scale, sharpenAmount);
    }
    rinmoor2_takeLapAndPrint("sharpen", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, RINMOOR2_STAGE_FAILED);
    }
    /* Its last reader, the creation of the mask, is done. Setting the pointer to null keeps finish
       from destroying the tile a second time. */
    lbDestroyTile(w->closest);
    w->closest = NULL;
    /* The result replaces the denoised tile, so from here on it holds the blended image. */
    error = rinmoor2_performBlending(w->ycbcr, w->denoised, w->mask, w->denoised);
    rinmoor2_takeLapAndPrint("performBlending", &w->watch);
    if (error != LB_ERROR_NONE) {
        return finish(w, RINMOOR2_STAGE_FAILED);
    }
    lbDestroyTile(w->mask);
    w->mask = NULL;
    /* The unfiltered tile is kept until now because the blend reads it. */
    lbDestroyTile(w->ycbcr);
    w->ycbcr = NULL;
    error = rinmoor2_ycbcr2rgb(w->denoised, output);
    rinmoor2_takeLapAndPrint("ycbcr2rgb", &w->watch);
    rinmoor2_stopwatch_stop(&w->watch);
    /* Must come before finish, which frees the stopwatch with the record. The total is printed
       even when the last conversion failed. */
    rinmoor2_stopwatch_printLine("Total", rinmoor2_stopwatch_totalMillis(&w->watch));
    return finish(w, error);
}
