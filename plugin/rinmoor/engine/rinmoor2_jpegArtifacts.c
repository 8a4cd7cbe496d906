/* JPEG block-border smoothing: a fixed four-tap step at every border of the 8x8 grid,
 * first along the rows of the target, then along its columns. */
#include "plugin/rinmoor/engine/rinmoor2_jpegArtifacts.h"

#include <string.h>

#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Softens the step across each border of the 8x8 grid by moving the two samples beside it towards
   each other by one shared correction. A step of 0, 0, 1, 1 gives -0.2, so the middle samples
   become 0.2 and 0.8, while an even ramp such as 0, 1, 2, 3 gives 0 and stays as it is. The public
   entry checks formats, builds an input with repeated edges and calls the worker, which filters
   rows into a temporary tile and then columns from there into the destination. */
static inline float correction(float a, float b, float c, float d) {
    return ((b - c) * 3.0f - a + d) * 0.1f;
}

/* Applies the same correction as the worker to twelve loose values. The taps come in by value, so
   an output may point to the variable its input was read from. */
void rinmoor2_removeJPGArtifactsCore(float a0, float a1, float a2, float b0, float b1, float b2,
                                     float c0, float c1, float c2, float d0, float d1, float d2,
                                     float* oa0, float* oa1, float* oa2, float* ob0, float* ob1,
                                     float* ob2, float* oc0, float* oc1, float* oc2, float* od0,
                                     float* od1, float* od2) {
    const float e0 = correction(a0, b0, c0, d0), e1 = correction(a1, b1, c1, d1),
                e2 = correction(a2, b2, c2, d2);
    *oa0 = a0;
    *oa1 = a1;
    *oa2 = a2;
    *ob0 = b0 - e0;
    *ob1 = b1 - e1;
    *ob2 = b2 - e2;
    *oc0 = c0 + e0;
    *oc1 = c1 + e1;
    *oc2 = c2 + e2;
    *od0 = d0;
    *od1 = d1;
    *od2 = d2;
}

/* memcpy reads the float from a byte pointer without alignment or aliasing trouble. */
static inline float sampleAt(const unsigned char* p, ptrdiff_t step, int offset) {
    float v;
    memcpy(&v, p + step * offset, sizeof v);
    return v;
}

/* The smoothed value of the sample at p, at grid position `pos` along a line whose
 * neighbouring samples lie `step` bytes apart: B of the border after it (pos = 7 mod 8),
 * C of the border at it (pos = 0 mod 8), otherwise unchanged. */
static inline float smoothed(const unsigned char* p, ptrdiff_t step, int pos) {
    /* C's remainder is negative for negative positions; adding 8 and reducing again fixes that, so
       pos -1 gives 7 and belongs to the border at 0. */
    const int m = ((pos % 8) + 8) % 8;
    const float v = sampleAt(p, step, 0);
    /* The samples on both sides of a border each work out the correction for themselves from the
       same four taps. This holds only while the source line is not overwritten during the pass,
       which is why each pass writes to another tile. */
    if (m == 7) {
        return v - correction(sampleAt(p, step, -1), v, sampleAt(p, step, 1), sampleAt(p, step, 2));
    }
    if (m == 0) {
        return v +
               correction(sampleAt(p, step, -2), sampleAt(p, step, -1), v, sampleAt(p, step, 1));
    }
    return v;
}

lbError rinmoor2_removeJPGArtifactsWorker(const lbTile* input, const lbRect* rect,
                                          lbTile* destination) {
    if (rect->width <= 0 || rect->height <= 0) {
        return LB_ERROR_NONE;
    }
    lbTile* work = NULL;
    lbError error =
        lbCreateTile(&input->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &work);
    if (error == LB_ERROR_NONE) {
        /* The copy also fills the rows outside rect: the row pass does not write them, but the
           column pass reads up to two rows beyond rect. */
        error = lbCopyTile2Tile(input, NULL, 0, 0, work);
    }
    if (error != LB_ERROR_NONE) {
        lbDestroyTile(work);
        return error;
    }
    for (int c = 0; c < 3; ++c) {
        for (int y = rect->y; y < rect->y + rect->height; ++y) {
            for (int x = rect->x; x < rect->x + rect->width; ++x) {
                const unsigned char* p = (const unsigned char*)rinmoor2_floatAt(input, c, x, y);
                *rinmoor2_floatAt(work, c, x, y) = smoothed(p, input->pixelStride, x);
            }
        }
        /* Starts only once the whole channel has been through the row pass, since each result may
           need rows further down. In the planar work tile, vertical neighbours lie rowStride bytes
           apart. */
        for (int y = rect->y; y < rect->y + rect->height; ++y) {
            for (int x = rect->x; x < rect->x + rect->width; ++x) {
                const unsigned char* p = (const unsigned char*)rinmoor2_floatAt(work, c, x, y);
                *rinmoor2_floatAt(destination, c, x, y) = smoothed(p, work->rowStride, y);
            }
        }
    }
    lbDestroyTile(work);
    return LB_ERROR_NONE;
}

lbError rinmoor2_removeJPGArtifacts(const lbTile* source, const lbRect* rect, lbTile* destination) {
    if (source->channelDetails != LB_CHANNELS_YCBCR ||
        destination->channelDetails != LB_CHANNELS_YCBCR) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* Without a rect the whole source is the target. */
    lbRect target = source->rect;
    if (rect) {
        lbIntersect2(&target, rect, &target);
    }
    lbRect need;
    /* The needed input is measured before the target is cut to the destination, so it covers at
       least what the worker will read. */
    rinmoor2_getRequiredJPGArtifactsRect(&target, &need);
    lbIntersect2(&target, &destination->rect, &target);
    if (target.width <= 0 || target.height <= 0) {
        return LB_ERROR_NONE;
    }
    lbTile cutout, *bounded = NULL;
    const lbTile* input = NULL;
    lbError error = rinmoor2_createBorderedInput(source, &need, lwave_BorderRepeatLast, &cutout,
                                                 &bounded, &input);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = rinmoor2_removeJPGArtifactsWorker(input, &target, destination);
    /* input may rest on this tile, so it is released only after the worker has finished. */
    lbDestroyTile(bounded);
    return error;
}

/* Both cursors belong to the caller and end up count steps further on: three pixels to the right
   from x 10 leave them at x 13. A count of zero or less changes nothing. */
static void copyPixels(lbPixel* source, lbPixel* destination, int count, int dx, int dy) {
    for (int i = 0; i < count; ++i) {
        lbPixelSetChannel1_f32(destination, lbPixelGetChannel1_f32(source));
        lbPixelSetChannel2_f32(destination, lbPixelGetChannel2_f32(source));
        lbPixelSetChannel3_f32(destination, lbPixelGetChannel3_f32(source));
        lbPixelMoveTo(source, source->x + dx, source->y + dy);
        lbPixelMoveTo(destination, destination->x + dx, destination->y + dy);
    }
}

void rinmoor2_copyRGBPixelsStepRight(lbPixel* source, lbPixel* destination, int count) {
    copyPixels(source, destination, count, 1, 0);
}

void rinmoor2_copyRGBPixelsStepDown(lbPixel* source, lbPixel* destination, int count) {
    copyPixels(source, destination, count, 0, 1);
}
