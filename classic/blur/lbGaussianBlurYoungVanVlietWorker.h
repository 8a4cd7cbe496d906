/* The one algorithm behind every recursive blur worker: rectangles, the temporary
 * tile, the mirrored views and the four passes. */
#ifndef CLASSIC_BLUR_LBGAUSSIANBLURYOUNGVANVLIETWORKER_H
#define CLASSIC_BLUR_LBGAUSSIANBLURYOUNGVANVLIETWORKER_H

#include "classic/blur/lbYoungVanVlietLines.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*lbYvvRowPass)(const lbYvvPass* pass, lbYvvSide src, lbYvvSide dst);

typedef struct _lbYvvBlurPlan {
    lbSampleType tempType;     /* samples of the temporary tile */
    lbBitmapFormat tempFormat; /* its arrangement */
    int channels;              /* accessor channels filtered per pixel */
    int vectorised;            /* SSE2 lane recursion in the shared passes */
    lbYvvRowPass rows;         /* the two horizontal passes */
} lbYvvBlurPlan;

/* Blurs after the entry's checks; 0 with nothing written when the source covers no
 * part of the destination. */
lbError lbYvvBlur(lbYvvSide src, lbYvvSide dst, double sigma, const lbYvvBlurPlan* plan);

#ifdef __cplusplus
}
#endif

#endif
