/* Thresholding of the detail bands: coefficient records, worker choice and the band
 * walk over rows of contiguous samples. */
#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_thresholdCurves.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"

/* Runs the detail bands of a wavelet transform through one of four threshold curves.
   rinmoor2_applyThresholds derives line coefficients for each level and cell, picks one worker
   from counts over the entries, and sends the three detail bands of each level to it. The workers
   share runWorker, which reads a pixel's cell number from the closest-colour tile and uses it to
   index both entries and coefficients, so the two arrays must match cell for cell. The
   rinmoor2_applyThreshold functions apply the same curves to a single value. */
void rinmoor2_deriveThresholdCoefficients(const rinmoor2_ThresholdEntry* e,
                                          rinmoor2_ThresholdCoefficients* c) {
    /* With floorKnot 1, lower 2, floorValue 1.5 and upper 4, c2 is 2.5 / 2 = 1.25 and c3 is 1.5 -
       2 * 1.25 = -1, so magnitude 2 gives 1.5 and 4 gives 4. If upper equals lower, no magnitude
       lies between them and the line is not used; the 0 just avoids dividing by zero. */
    c->c2 = e->upper != e->lower ? (e->upper - e->floorValue) / (e->upper - e->lower) : 0.0f;
    c->c3 = e->floorValue - e->lower * c->c2;
    /* The same values give c0 = 0.5 / 1 = 0.5 and c1 = 1 * 0.5 = 0.5. Magnitude 1 then stays 1 and
       2 gives 1.5, where the upper line takes over without a jump. */
    c->c0 = e->lower != e->floorKnot ? (e->floorValue - e->floorKnot) / (e->lower - e->floorKnot)
                                     : 0.0f;
    c->c1 = e->floorKnot * (1.0f - c->c0);
}

float rinmoor2_applyThreshold1(float v, const rinmoor2_ThresholdEntry* entry) {
    /* Curve 1 returns before it reads any coefficient, so NULL is enough here. */
    return rinmoor2_curve(1, v, entry, NULL);
}

float rinmoor2_applyThreshold2(float v, const rinmoor2_ThresholdEntry* entry,
                               const rinmoor2_ThresholdCoefficients* coefficients) {
    return rinmoor2_curve(2, v, entry, coefficients);
}

float rinmoor2_applyThreshold3(float v, const rinmoor2_ThresholdEntry* entry,
                               const rinmoor2_ThresholdCoefficients* coefficients) {
    return rinmoor2_curve(3, v, entry, coefficients);
}

float rinmoor2_applyThreshold4(float v, const rinmoor2_ThresholdEntry* entry,
                               const rinmoor2_ThresholdCoefficients* coefficients) {
    return rinmoor2_curve(4, v, entry, coefficients);
}

/* Walks the rows of the common rectangle with the row kernel of `curve`. */
static void runWorker(int curve, const rinmoor2_ThresholdEntry* entries,
                      const rinmoor2_ThresholdCoefficients* coefficients, const lbTile* closest,
                      const lbTile* source, lbTile* destination) {
    /* Only pixels inside all three rectangles are processed; destination samples outside them keep
       their values. */
    lbRect r;
    lbIntersect2(&source->rect, &destination->rect, &r);
    lbIntersect2(&r, &closest->rect, &r);
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    /* Row kernels index their arrays by sample, so they need floats and cell bytes packed without
       gaps. */
    int contiguous = source->pixelStride == (int)sizeof(float) &&
                     destination->pixelStride == (int)sizeof(float) && closest->pixelStride == 1;
    /* The SSE2 table is used only if both bands are planar and the implementation lookup returns
       3; otherwise the portable one serves. Curves count from 1 and the tables from 0, hence curve
       - 1. */
    const rinmoor2_ThresholdRow row = contiguous && lbGetBitmapFormat(source) == LB_BITMAP_PLANAR &&
                                              lbGetBitmapFormat(destination) == LB_BITMAP_PLANAR &&
                                              rinmoor2_lookup_getImplementation() == 3
                                          ? rinmoor2_thresholdRowsSSE2[curve - 1]
                                          : rinmoor2_thresholdRowsPortable[curve - 1];
    for (int y = r.y; y < r.y + r.height; ++y) {
        const unsigned char* cells = lbGetPixelAddress(closest, r.x, y);
        const float* in = (const float*)lbGetPixelAddress(source, r.x, y);
        float* out = (float*)lbGetPixelAddress(destination, r.x, y);
        if (contiguous) {
            row(entries, coefficients, cells, in, out, r.width);
            continue;
        }
        /* Strides are in bytes, so the pointers are stepped as bytes and then read as floats. Each
           sample is read before its result is written, which keeps this path usable when source
           and destination are the same band. */
        for (int x = 0; x < r.width; ++x) {
            const unsigned char cell = cells[(ptrdiff_t)x * closest->pixelStride];
            const float v =
                *(const float*)((const unsigned char*)in + (ptrdiff_t)x * source->pixelStride);
            *(float*)((unsigned char*)out + (ptrdiff_t)x * destination->pixelStride) =
                rinmoor2_curve(curve, v, &entries[cell], &coefficients[cell]);
        }
    }
}

void rinmoor2_applyThresholdsWorkerOne(const rinmoor2_ThresholdEntry* entries,
                                       const rinmoor2_ThresholdCoefficients* coefficients,
                                       const lbTile* closest, const lbTile* source,
                                       lbTile* destination) {
    runWorker(1, entries, coefficients, closest, source, destination);
}

void rinmoor2_applyThresholdsWorkerTwo(const rinmoor2_ThresholdEntry* entries,
                                       const rinmoor2_ThresholdCoefficients* coefficients,
                                       const lbTile* closest, const lbTile* source,
                                       lbTile* destination) {
    runWorker(2, entries, coefficients, closest, source, destination);
}

void rinmoor2_applyThresholdsWorkerThree(const rinmoor2_ThresholdEntry* entries,
                                         const rinmoor2_ThresholdCoefficients* coefficients,
                                         const lbTile* closest, const lbTile* source,
                                         lbTile* destination) {
    runWorker(3, entries, coefficients, closest, source, destination);
}

void rinmoor2_applyThresholdsWorkerFour(const rinmoor2_ThresholdEntry* entries,
                                        const rinmoor2_ThresholdCoefficients* coefficients,
                                        const lbTile* closest, const lbTile* source,
                                        lbTile* destination) {
    runWorker(4, entries, coefficients, closest, source, destination);
}

lbError rinmoor2_applyThresholds(const lbTile* closest, const rinmoor2_Thresholds* thresholds,
                                 rinmoor2_Channel channel, lwave_Transform2D* source,
                                 lwave_Transform2D* destination) {
    /* Bands are paired level by level, so both transforms must have the same number of levels. */
    const int levels = source->options.levelCount;
    if (destination->options.levelCount != levels) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    static const rinmoor2_ThresholdWorker WORKERS[4] = {
        rinmoor2_applyThresholdsWorkerOne, rinmoor2_applyThresholdsWorkerTwo,
        rinmoor2_applyThresholdsWorkerThree, rinmoor2_applyThresholdsWorkerFour};
    /* Holds RINMOOR2_LEVELS levels, so the transform's level count must stay within that. */
    rinmoor2_ThresholdCoefficients coefficients[RINMOOR2_LEVELS][RINMOOR2_CELLS];
    /* The counts cover all levels and cells of this channel, so one worker serves all of its
       bands. A single entry whose upper and lower differ is enough to rule out curve 1. */
    int upperSet = 0, steep = 0, floorRaised = 0, floorSet = 0;
    for (int k = 0; k < levels; ++k) {
        for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
            const rinmoor2_ThresholdEntry* e = &thresholds->entry[k][channel][cell];
            rinmoor2_deriveThresholdCoefficients(e, &coefficients[k][cell]);
            upperSet += e->upper != 0.0f;
            steep += e->upper != e->lower;
            floorRaised += e->floorValue != e->floorKnot;
            floorSet += e->floorKnot != 0.0f;
        }
    }
    int worker = !upperSet ? -1 : !steep ? 0 : !floorRaised ? 1 : !floorSet ? 2 : 3;
    for (int k = 0; worker >= 0 && k < levels; ++k) {
        lbTile* in[3] = {source->firstDetail[k], source->secondDetail[k], source->thirdDetail[k]};
        lbTile* out[3] = {destination->firstDetail[k], destination->secondDetail[k],
                          destination->thirdDetail[k]};
        /* The three bands of a level share that level's entries and coefficients. The same
           closest-colour tile serves all levels, since the bands are not decimated and keep the
           tile's coordinates. */
        for (int b = 0; b < 3; ++b) {
            WORKERS[worker](thresholds->entry[k][channel], coefficients[k], closest, in[b], out[b]);
        }
    }
    /* The workers write detail bands only, so a separate destination still needs the coarse band.
       In place it is already there. */
    if (destination != source) {
        return lbCopyTile2Tile(source->coarse, NULL, 0, 0, destination->coarse);
    }
    return LB_ERROR_NONE;
}
