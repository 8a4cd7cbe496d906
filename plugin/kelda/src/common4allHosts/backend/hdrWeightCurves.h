#pragma once
// How far each exposure's samples are trusted in the merge: one sampled curve per exposure
// (sample j stands for the brightness j / (count - 1), accumulated in single precision) built
// from asymmetric Gaussians whose sides are set by the weight wanted at the ends; and a small
// symmetric Gaussian window with an active index range.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

struct hdrWeightCurve {
    int32_t count;
    float* values;
};

struct hdrWeightCurveSet {
    int32_t count;
    hdrWeightCurve** curves;
};

struct hdrGaussWindow {
    int32_t first;
    int32_t last;
    int32_t count;
    float* values;
};

// 513 for a count below 1 (and a set of more than 512 curves).
lbError hdrWeightCurveCreate(hdrWeightCurve** out, int32_t n);
void hdrWeightCurveDestroy(hdrWeightCurve* curve);
lbError hdrWeightCurveSetCreate(hdrWeightCurveSet** out, int32_t n, int32_t samples);
void hdrWeightCurveSetDestroy(hdrWeightCurveSet* set);
void hdrWeightCurveSetFillOnes(hdrWeightCurveSet* set);

// The width of a Gaussian side that falls to `endWeight` at `distance` from the peak. End
// weights are held inside (0, 1) (NaN at the low end), so the width stays finite and above 0.
float hdrGaussSigma(float distance, float endWeight);

void hdrWeightCurveGaussian(hdrWeightCurve* curve, float sigmaLeft, float sigmaRight, float peak,
                            float low, float high);
void hdrWeightCurveSetUniform(hdrWeightCurveSet* set, float yAtZero, float yAtOne, float low,
                              float high);
// Dark exposures trust their bright end more, bright exposures their dark end.
void hdrWeightCurveSetGraded(hdrWeightCurveSet* set, float yLeft, float yRight, float peak,
                             float yLeftBright, float yRightDark, float powerBright,
                             float powerDark);
void hdrWeightCurveSetEnds(hdrWeightCurveSet* set, float yAtZero, float yAtOne);

lbError hdrGaussWindowCreate(hdrGaussWindow** out, int32_t n);
void hdrGaussWindowDestroy(hdrGaussWindow* window);
// 513, the window unchanged, for a negative falloff (or NaN), margin or first, or a range
// outside the window. Every sample is written, also the last one of an odd window.
lbError hdrGaussWindowFill(int32_t margin, hdrGaussWindow* window, float falloff);
lbError hdrGaussWindowFillRange(int32_t first, int32_t last, hdrGaussWindow* window, float falloff);

}  // namespace lumo::kelda
