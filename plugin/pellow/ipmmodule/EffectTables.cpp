/*
 * Fills the lookup tables that EffectPixel interpolates in. Their spacings and sizes are one half
 * of a contract: the per-pixel code holds the inverse factors and index limits as literals, so a
 * change here needs the matching change there. The builders do not depend on one another and may
 * run in any order.
 */
#include <algorithm>
#include <cmath>

#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The fixed tables through which the effects apply brightness, shadow and structure
// without evaluating a power or a logarithm per pixel. Built once per filter object.

void zuzTolvar::BuildBrightnessSurface() {
    // Rows step the exponent from -0.28 to 4.2, columns the base from 0 to about 1.512. Base 0 is
    // set by hand because the first rows have negative exponents, for which the power would be
    // infinite.
    for (int j = 0; j < 256; ++j) {
        const float e = float(j) * 0.017568627f - 0.28f;
        for (int k = 0; k < 128; ++k) {
            const float x = float(k) * 0.011905512f + 0.0f;
            brightnessSurface[j][k] =
                x == 0.0f ? 0.0f : float(std::pow(double(x), double(e)) * 65535);
        }
    }
}

void zuzTolvar::BuildShadowExponentTable() {
    for (int r = 0; r < 128; ++r) {
        const float b = float(64 * r);
        // The small offset keeps the logarithm below finite at r = 0. There s equals f, so the
        // exponent is 1 and black is not lifted.
        const float f = b / 8191.0f + 0.00001f;
        float t = b - 1228.65f;
        t = t * t * -1.1920929e-7f;
        // A bell around level 1228.65 of 8191 limits the lift mainly to dark tones, with a peak of
        // 0.2.
        const double e = 0.2 * std::exp(double(t));
        for (int c = 0; c < 128; ++c) {
            const float q = float(64 * c);
            const float ratio = b / (q + 163.82f);
            const float s = float(double(ratio) * e) + f;
            // This is the exponent that turns f into s, since f^(log s / log f) = s. As s is at
            // least f, it does not exceed 1; where s passes 1 it turns negative and is clamped to
            // 0.
            const float v = float(std::log(double(s)) / std::log(double(f))) * 65535.0f;
            shadowExponentTable[r][c] =
                std::clamp(int32_t(std::clamp(v, -1.0f, 65536.0f)), 0, 65535);
        }
    }
}

void zuzTolvar::BuildPowerTable() {
    const float step = 0.0038910506f;
    // Index 256 is included so that interpolation can read the neighbour of entry 255.
    for (int k = 0; k <= 256; ++k) {
        for (int l = 0; l <= 256; ++l) {
            powerTable[k][l] = int32_t(std::pow(float(k) * step, float(l) * step) * 65535.0f);
        }
    }
}

void zuzTolvar::BuildCurves() {
    const double ln4 = 1.3862943611198906;
    expTable.assign(5, std::vector<int32_t>(2048));
    expSlopeTable.assign(5, std::vector<int32_t>(2048));
    hermiteBasis.assign(4, std::vector<int32_t>(2048));
    for (int k = 0; k < 2048; ++k) {
        const float tf = float(k) / 2047.0f;
        const double t = tf;
        // The exponents are 1/16, 1/4, 1, 4 and 16. Entry 1024, for example, holds 1721 on the 1/4
        // curve and 128 on the curve for 4.
        for (int j = 0; j < 5; ++j) {
            const double exponent = std::pow(4.0, j - 2);
            const double p = j == 2 ? t : std::pow(t, exponent);
            // t^1 x 2047 is k itself; the widened float quotient would lose one on
            // some entries.
            expTable[j][k] = j == 2 ? k : int32_t(p * 2047);
            // Derivative of t^(4^s) with respect to s, where one unit of s is one interval between
            // curves, as the Hermite form needs. At t = 0 the logarithm is infinite, so the limit
            // 0 is stored.
            expSlopeTable[j][k] = k == 0 ? 0 : int32_t(p * std::log(t) * ln4 * exponent * 2047);
        }
        const float t2 = tf * tf, t3 = t2 * tf;
        // In order: weight of the start value, start slope, end value and end slope.
        hermiteBasis[0][k] = int32_t((2 * t3 - 3 * t2 + 1) * 2047.0f);
        hermiteBasis[1][k] = int32_t((t3 - 2 * t2 + tf) * 2047.0f);
        hermiteBasis[2][k] = int32_t((-2 * t3 + 3 * t2) * 2047.0f);
        hermiteBasis[3][k] = int32_t((t3 - t2) * 2047.0f);
    }
}
