/*
 * Turns control-point slider values into pixel sizes and distance factors, and prepares the two
 * curves that the filters share. The falloff table and the standard knee are each built on first
 * use and then handed out read-only.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrControlPoints.h"

#include <algorithm>
#include <mutex>

namespace lumo::kelda {

namespace {

float g_falloff[kCpFalloffTableSize];
std::once_flag g_falloffOnce;

void fillFalloff() {
    g_falloff[0] = 1000000.0f;
    for (int32_t i = 1; i < kCpFalloffTableSize; ++i) {
        const float decay = i < 20 ? 0.8706f : (i < 40 ? 0.9584f : (i < 60 ? 0.963f : 0.97f));
        g_falloff[i] = g_falloff[i - 1] * decay;
    }
}

}  // namespace

float hdrCpDiameterToPixels(float x) {
    return (x + 0.5f) * 1500.0f;
}

float hdrCpDistanceScale(float diameter, float meanSide, float distanceStrength) {
    float r = (distanceStrength + 0.5f) * 880.0f * 100.0f / ((600.0f * diameter + 5.0f) * meanSide);
    if (diameter > 0.92f) {
        // The factor is 1 at 0.92, since 0.08 x 12.5 = 1, so the scale has no jump there and falls
        // to 0 at diameter 1.
        r *= (1.0f - diameter) * 12.5f;
    }
    return r;
}

void hdrCpFalloffTablesInit() {
    std::call_once(g_falloffOnce, fillFalloff);
}

const float* hdrCpFalloffTable() {
    hdrCpFalloffTablesInit();
    return g_falloff;
}

void hdrSoftKneeCurveInit(hdrSoftKneeCurve* c, float a, float b) {
    // The quadratic leaves the identity at `a` with slope 1 and would reach 1 at `b`, so the two
    // must differ. For 0.7 and 1.3 the line takes over at 1.24 with slope 0.1.
    c->kneeStart = a;
    c->quadA = 1.0f - b;
    c->quadB = -2.0f * a + a * a + b * b;
    c->quadC = a * a * (1.0f - b);
    c->quadScale = 1.0f / ((a - b) * (a - b));
    c->linearStart = b >= 1.1f ? b - 0.1f * (b - a) : std::max(a, b - 0.02f);
    const float s = c->linearStart;
    c->linearOffset = (a * a * (1.0f - b) + (s * c->quadB + (1.0f - b) * s * s)) * c->quadScale;
    c->linearSlope = (2.0f * (1.0f - b) * s + c->quadB) * c->quadScale;
}

const hdrSoftKneeCurve& hdrCpSoftKnee() {
    static const hdrSoftKneeCurve knee = [] {
        hdrSoftKneeCurve c{};
        hdrSoftKneeCurveInit(&c, 0.7f, 1.3f);
        return c;
    }();
    return knee;
}

}  // namespace lumo::kelda
