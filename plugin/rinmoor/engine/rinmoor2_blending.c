/* The blending masks of the global, colour-range and control-point methods, and the
 * blend itself. */
#include <math.h>

#include "plugin/rinmoor/engine/rinmoor2_blending.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Fills a mask with luminance and chroma amounts per pixel, then mixes the unfiltered and denoised
   tiles by it. The global method writes one pair of amounts everywhere. The other two take a
   weighted average of the entries' amounts, where the weight comes from a table indexed by colour
   distance, to which control points add the distance in the image. A fixed prior weight takes part
   in each average and decides the amount where no entry is close. The blend passes each mask value
   through a curve before it uses it as the share of the denoised sample. */
static const float PRIOR_WEIGHT = 4550.0f;
/* One table step is 32768 units, so a luminance difference of 0.01 gives 117963, which is 3.6
   steps and index 4. */
static const float LUMINANCE_SCALE = 11796300.0f;
/* Chroma differences count about 1.9 times as much as luminance: 0.01 gives 222819, or 6.8 steps
   and index 7. */
static const float CHROMA_SCALE = 22281900.0f;

/* Two straight pieces that meet at 0.6 and end at about 1, so middle amounts are raised while 0
   stays 0: 0.25 becomes 0.3 and 0.75 becomes 0.8. A change to one piece needs the other adjusted
   to keep the curve continuous. */
float rinmoor2_luminanceBlendCurve(float v) {
    return v <= 0.5f ? v * 1.2f : (v - 0.5f) * 0.79999995f + 0.6f;
}

/* Rises faster than the luminance curve: the pieces meet at 0.85, 0.25 becomes 0.425 and 0.75
   becomes 0.925. */
float rinmoor2_chromaBlendCurve(float v) {
    return v <= 0.5f ? v * 1.7f : (v - 0.5f) * 0.29999995f + 0.85f;
}

int rinmoor2_distanceIndex(double distance) {
    /* (distance >> 15) + 1 without the wrap of a 32-bit truncation: far or undefined
     * distances must get the smallest weight, never one read past the table. */
    const double last = RINMOOR2_TABLE_SIZE - 1;
    /* The negated test catches NaN along with negative values; NaN then fails the second
       comparison and takes the last entry. */
    if (!(distance >= 0.0)) {
        return distance < 0.0 ? 1 : (int)last;
    }
    /* A distance of 100000 is 3.05 steps and gives index 4. Entry 0 is not used by any distance. */
    double index = floor(distance / 32768.0) + 1.0;
    /* The limit is applied while the value is still a double, because converting an infinite or
       too large double to int is undefined. */
    return index >= last ? (int)last : (int)index;
}

lbError rinmoor2_createBlendingMask(const lbRect* rect, lbTile** mask) {
    lbTile* tile = NULL;
    /* The caller's pointer is written only on success, so after a failure it keeps its earlier
       value. */
    lbError error = lbCreateTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_3, LB_BITMAP_PLANAR, &tile);
    if (error == LB_ERROR_NONE) {
        *mask = tile;
    }
    return error;
}

static void writeMask(lbTile* mask, int x, int y, float luminance, float chroma) {
    *rinmoor2_floatAt(mask, 0, x, y) = luminance;
    *rinmoor2_floatAt(mask, 1, x, y) = chroma;
    *rinmoor2_floatAt(mask, 2, x, y) = chroma;
}

lbError rinmoor2_initializeBlendingMaskGlobal(const rinmoor2_UIParams* params, lbTile* mask) {
    if (params->mode != RINMOOR2_MODE_GLOBAL || params->count != 1) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    float luminance = params->entries[0].luminanceAmount;
    float chroma = params->entries[0].chromaAmount;
    /* Written as a negated range test so that a NaN amount is rejected too. */
    if (!(luminance >= 0.0f && luminance <= 1.0f && chroma >= 0.0f && chroma <= 1.0f)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    float l = rinmoor2_luminanceBlendCurve(luminance);
    float c = rinmoor2_chromaBlendCurve(chroma);
    for (int y = mask->rect.y; y < mask->rect.y + mask->rect.height; ++y) {
        for (int x = mask->rect.x; x < mask->rect.x + mask->rect.width; ++x) {
            writeMask(mask, x, y, l, c);
        }
    }
    return LB_ERROR_NONE;
}

/* The three scaled colour differences, each product in single precision. */
static void colorTerms(const lbTile* colors, int x, int y, const rinmoor2_UIEntry* e,
                       float terms[3]) {
    terms[0] = fabsf(*rinmoor2_floatAt(colors, 0, x, y) - e->colorY) * LUMINANCE_SCALE;
    terms[1] = fabsf(*rinmoor2_floatAt(colors, 1, x, y) - e->colorCb) * CHROMA_SCALE;
    terms[2] = fabsf(*rinmoor2_floatAt(colors, 2, x, y) - e->colorCr) * CHROMA_SCALE;
}

lbError rinmoor2_initializeBlendingMaskMatrix(const lbTile* colors, const rinmoor2_UIParams* params,
                                              lbTile* mask) {
    if (colors->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (params->mode != RINMOOR2_MODE_COLOR_RANGES || params->count <= 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const float* table = rinmoor2_lookup_getDistanceTable();
    /* Entries beyond the maximum are ignored without an error. */
    const int count = params->count > RINMOOR2_MAX_ENTRIES ? RINMOOR2_MAX_ENTRIES : params->count;
    for (int y = mask->rect.y; y < mask->rect.y + mask->rect.height; ++y) {
        for (int x = mask->rect.x; x < mask->rect.x + mask->rect.width; ++x) {
            /* 2275 is half the prior weight, so a pixel far from every entry tends to an amount of
               0.5. One entry of weight 4550 and luminance amount 1 gives 6825 / 9100 = 0.75. The
               prior also keeps the divisor above zero when the table weights vanish. */
            float sw = PRIOR_WEIGHT, sl = 2275.0f, sc = 2275.0f;
            for (int i = 0; i < count; ++i) {
                const rinmoor2_UIEntry* e = &params->entries[i];
                float t[3];
                colorTerms(colors, x, y, e, t);
                float w = table[rinmoor2_distanceIndex(t[0] + t[1] + t[2])];
                sw += w;
                sl += w * e->luminanceAmount;
                sc += w * e->chromaAmount;
            }
            writeMask(mask, x, y, sl / sw, sc / sw);
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_initializeBlendingMaskVelm(const lbTile* colors, int32_t width, int32_t height,
                                            const rinmoor2_UIParams* params, lbTile* mask,
                                            float scale, float priorLuminance, float priorChroma) {
    if (params->mode != RINMOOR2_MODE_CONTROL_POINTS) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (colors->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* Unlike the colour ranges, this method accepts a count of zero; the mask then holds the prior
       amounts everywhere. */
    if (params->count < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const float* table = rinmoor2_lookup_getDistanceTable();
    const int count = params->count > RINMOOR2_MAX_ENTRIES ? RINMOOR2_MAX_ENTRIES : params->count;
    float falloff[RINMOOR2_MAX_ENTRIES], px[RINMOOR2_MAX_ENTRIES], py[RINMOOR2_MAX_ENTRIES];
    const float s = (float)(width + height) * scale * 0.5f;
    for (int i = 0; i < count; ++i) {
        const rinmoor2_UIEntry* e = &params->entries[i];
        /* Table distance per pixel, smaller for a larger radius and a larger image. With radius
           0.5 and s = 1000 it is 1536000000 / 305000, about 5036, so 100 pixels alone lead to
           index 16. The 5 keeps a radius of zero from making the divisor zero. */
        falloff[i] = 1536000000.0f / ((e->radius * 600.0f + 5.0f) * s);
        /* Near the top of the range the spatial part fades out linearly: radius 0.96 halves the
           falloff and radius 1 makes it zero, so the point then acts on colour alone, at any
           distance. */
        if (e->radius > 0.92f) {
            falloff[i] = fabsf(1.0f - e->radius) / 0.08f * falloff[i];
        }
        px[i] = (float)e->x * scale;
        py[i] = (float)e->y * scale;
    }
    for (int y = mask->rect.y; y < mask->rect.y + mask->rect.height; ++y) {
        for (int x = mask->rect.x; x < mask->rect.x + mask->rect.width; ++x) {
            float sw = PRIOR_WEIGHT, sl = priorLuminance * PRIOR_WEIGHT,
                  sc = priorChroma * PRIOR_WEIGHT;
            for (int i = 0; i < count; ++i) {
                const rinmoor2_UIEntry* e = &params->entries[i];
                float dx = (float)x - px[i], dy = (float)y - py[i];
                /* Scaled to the same units as the colour terms, so that both can be summed into
                   one table distance. */
                double spatial = sqrt((double)(dx * dx + dy * dy)) * falloff[i];
                float t[3];
                colorTerms(colors, x, y, e, t);
                float w = table[rinmoor2_distanceIndex(spatial + t[0] + t[1] + t[2])];
                sw += w;
                sl += w * e->luminanceAmount;
                sc += w * e->chromaAmount;
            }
            writeMask(mask, x, y, sl / sw, sc / sw);
        }
    }
    return LB_ERROR_NONE;
}

static float limit01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

lbError rinmoor2_performBlending(const lbTile* unfiltered, const lbTile* denoised,
                                 const lbTile* mask, lbTile* output) {
    /* The mask is not checked here, yet its samples are read as floats as well. */
    if (unfiltered->sampleType != LB_SAMPLE_FLOAT32 || denoised->sampleType != LB_SAMPLE_FLOAT32 ||
        output->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    for (int y = output->rect.y; y < output->rect.y + output->rect.height; ++y) {
        for (int x = output->rect.x; x < output->rect.x + output->rect.width; ++x) {
            float m[3];
            m[0] = rinmoor2_luminanceBlendCurve(*rinmoor2_floatAt(mask, 0, x, y));
            m[1] = rinmoor2_chromaBlendCurve(*rinmoor2_floatAt(mask, 1, x, y));
            m[2] = rinmoor2_chromaBlendCurve(*rinmoor2_floatAt(mask, 2, x, y));
            for (int c = 0; c < 3; ++c) {
                /* Both samples are read before the output at the same place is written, which is
                   what allows output and denoised to be one tile. A luminance mask of 0.5 becomes
                   0.6, so 0.2 unfiltered and 0.3 denoised give 0.26. */
                float u = *rinmoor2_floatAt(unfiltered, c, x, y);
                float d = *rinmoor2_floatAt(denoised, c, x, y);
                *rinmoor2_floatAt(output, c, x, y) = limit01(u * (1.0f - m[c]) + d * m[c]);
            }
        }
    }
    return LB_ERROR_NONE;
}
