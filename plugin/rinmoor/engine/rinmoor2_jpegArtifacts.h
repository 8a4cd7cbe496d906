/* Smoothing of the steps at the borders of the 8x8 JPEG block grid of a YCbCr tile,
 * along the rows and then along the columns; the grid is anchored at the image origin. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_JPEGARTIFACTS_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_JPEGARTIFACTS_H

#include "classic/tile/lbPixel.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Writes only the pixels of the source rectangle (cut to `rect` when given) that lie in
 * the destination; reads 3 pixels around them, repeating the source's edge. */
lbError rinmoor2_removeJPGArtifacts(const lbTile* source, const lbRect* rect, lbTile* destination);
/* The input covers `rect` grown by 3 on every side. */
lbError rinmoor2_removeJPGArtifactsWorker(const lbTile* input, const lbRect* rect,
                                          lbTile* destination);
/* Taps A, B, C, D across one border, three channels each; only B and C change. */
void rinmoor2_removeJPGArtifactsCore(float a0, float a1, float a2, float b0, float b1, float b2,
                                     float c0, float c1, float c2, float d0, float d1, float d2,
                                     float* oa0, float* oa1, float* oa2, float* ob0, float* ob1,
                                     float* ob2, float* oc0, float* oc1, float* oc2, float* od0,
                                     float* od1, float* od2);
void rinmoor2_copyRGBPixelsStepRight(lbPixel* source, lbPixel* destination, int count);
void rinmoor2_copyRGBPixelsStepDown(lbPixel* source, lbPixel* destination, int count);

#ifdef __cplusplus
}
#endif

#endif
