#pragma once
// The response record that carries one camera response curve (the inverse camera response:
// sample i is the relative linear exposure recorded as the value i / (length - 1)), and the
// built-in display curve that maps linear brightness to display brightness.

#include <cstdint>

#include "lbase/lbTypes.h"

namespace lumo::kelda {

constexpr uint32_t kResponseSamples = 256;

struct Response {
    float* channel0;
    float* channel1;
    float* channel2;
    float* channel3;
    uint32_t length;
};

// Four zeroed arrays of `length` floats; 513 for a length of 0, 5 when memory runs out.
lbError createResponse(Response** out, uint32_t length);
void freeResponse(Response* response);

// Copies the four arrays of `src` into those of `dst`. Records of different lengths are a
// caller's fault: it is reported, and only the shorter length is copied.
void copyResponse(const Response* src, Response* dst);

struct DisplayCurvePoint {
    float x;
    float y;
};

// 256 points, x = i / 255 to six significant digits, y rising from the smallest normal float
// to 1; filled before any image work.
extern const DisplayCurvePoint (&kDisplayResponseCurve)[256];

// Linear interpolation between the points, y of point 0 below 0, the last segment extended
// above 1.
inline float evaluateDisplayCurve(float v) {
    const DisplayCurvePoint* p = kDisplayResponseCurve;
    const float t = v * 255.0f;
    const float floorT = __builtin_floorf(t);
    if (!(floorT >= 0.0f)) {
        return p[0].y;
    }
    const float f = t - floorT;
    const int32_t i0 = floorT < 256.0f ? int32_t(floorT) : 256;
    const int32_t i1 = f != 0.0f ? i0 + 1 : i0;
    if (i1 < 256) {
        return (1.0f - f) * p[i0].y + f * p[i1].y;
    }
    return p[255].y + (p[255].y - p[254].y) / (p[255].x - p[254].x) * (v - p[255].x);
}

}  // namespace lumo::kelda
