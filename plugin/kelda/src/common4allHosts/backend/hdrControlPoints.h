#pragma once
// Small numeric helpers of the control-point filters: a point's diameter slider in pixels,
// the scale of its influence distance, the falloff table from a combined distance to a
// weight, and the soft knee that limits the sum of the points' influences towards 1.

#include <cstdint>

namespace lumo::kelda {

constexpr int32_t kCpFalloffTableSize = 50600;

struct hdrSoftKneeCurve {
    float kneeStart;
    float linearStart;
    float linearOffset;
    float linearSlope;
    float quadA;
    float quadB;
    float quadC;
    float quadScale;

    float evaluate(float x) const {
        if (x <= kneeStart) {
            return x;
        }
        if (x < linearStart) {
            return (quadB * x + quadA * x * x + quadC) * quadScale;
        }
        return (x - linearStart) * linearSlope + linearOffset;
    }
};

float hdrCpDiameterToPixels(float x);
float hdrCpDistanceScale(float diameter, float meanSide, float distanceStrength);
// Fills the table once, whichever thread comes first; later calls wait for that fill.
void hdrCpFalloffTablesInit();
// The filled table (filled on first use).
const float* hdrCpFalloffTable();
void hdrSoftKneeCurveInit(hdrSoftKneeCurve* curve, float start, float end);
// The knee from 0.7 to 1.3, made once.
const hdrSoftKneeCurve& hdrCpSoftKnee();

}  // namespace lumo::kelda
