/*
 * Allocates, fills and frees sampled weight curves, sets of such curves and small Gaussian
 * windows. A new curve holds unset samples, so one of the fill functions must run before they are
 * read. The uniform, graded and ends fills turn the weight wanted at brightness 0 and 1 into
 * widths through hdrGaussSigma and pass these to hdrWeightCurveGaussian, which writes the samples.
 * Create functions set their out pointer only on success, and the matching destroy function
 * releases the object with all it owns.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrWeightCurves.h"

#include <cmath>
#include <new>

#include "plugin/kelda/src/common4allHosts/backend/hdrExposure.h"

namespace lumo::kelda {

namespace {

// The nearest floats inside (0, 1) that keep ln y finite and not 0.
constexpr float kLowestEndWeight = 1e-30f;
constexpr float kHighestEndWeight = 0.99999994f;

// The negated comparison also catches NaN. A weight of 1 would make hdrGaussSigma divide by ln 1 =
// 0; held at 0.99999994 it gives a width of about 1450 for a distance of 0.5, in effect a flat
// side.
float endWeight(float y) {
    if (!(y > kLowestEndWeight)) {
        return kLowestEndWeight;
    }
    return y < kHighestEndWeight ? y : kHighestEndWeight;
}

void copyValues(const hdrWeightCurve& from, hdrWeightCurve* to) {
    for (int32_t j = 0; j < to->count && j < from.count; ++j) {
        to->values[j] = from.values[j];
    }
}

// Mirrors the samples around the middle of the even part; d scales the outermost pair to
// exp(-falloff). For count 4, half is 2, d is 1.5 and the values are exp(-falloff), exp(-falloff /
// 9), exp(-falloff / 9), exp(-falloff).
void fillWindow(hdrGaussWindow* window, float falloff) {
    const int32_t count = window->count;
    if (count < 2) {
        for (int32_t i = 0; i < count; ++i) {
            window->values[i] = 1.0f;
        }
        return;
    }
    const int32_t half = count / 2;
    const float d = float(half) - 0.5f;
    auto sample = [&](int32_t i) {
        const float p = float(i) + 0.5f;
        return std::exp(-(p * p) * falloff / (d * d));
    };
    for (int32_t i = 0; i < half; ++i) {
        const float v = sample(i);
        window->values[half - 1 - i] = v;
        window->values[half + i] = v;
    }
    if (count % 2 != 0) {
        // The sequence continued one step past the even part.
        window->values[count - 1] = sample(half);
    }
}

}  // namespace

lbError hdrWeightCurveCreate(hdrWeightCurve** out, int32_t n) {
    if (n < 1) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    auto* curve = new (std::nothrow) hdrWeightCurve{n, new (std::nothrow) float[size_t(n)]};
    if (curve == nullptr || curve->values == nullptr) {
        hdrWeightCurveDestroy(curve);
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *out = curve;
    return LB_ERROR_NONE;
}

void hdrWeightCurveDestroy(hdrWeightCurve* curve) {
    if (curve != nullptr) {
        delete[] curve->values;
        delete curve;
    }
}

lbError hdrWeightCurveSetCreate(hdrWeightCurveSet** out, int32_t n, int32_t samples) {
    if (n < 1 || n > kMaxExposures || samples < 1) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The trailing () sets the curve pointers to null, so a set whose creation stops halfway can
    // be destroyed: the curves not yet made are passed on as null, which hdrWeightCurveDestroy
    // accepts.
    auto* set =
        new (std::nothrow) hdrWeightCurveSet{n, new (std::nothrow) hdrWeightCurve*[size_t(n)]()};
    if (set == nullptr || set->curves == nullptr) {
        hdrWeightCurveSetDestroy(set);
        return LB_ERROR_OUT_OF_MEMORY;
    }
    for (int32_t i = 0; i < n; ++i) {
        const lbError rc = hdrWeightCurveCreate(&set->curves[i], samples);
        if (rc != LB_ERROR_NONE) {
            hdrWeightCurveSetDestroy(set);
            return rc;
        }
    }
    *out = set;
    return LB_ERROR_NONE;
}

void hdrWeightCurveSetDestroy(hdrWeightCurveSet* set) {
    if (set == nullptr) {
        return;
    }
    if (set->curves != nullptr) {
        for (int32_t i = 0; i < set->count; ++i) {
            hdrWeightCurveDestroy(set->curves[i]);
        }
        delete[] set->curves;
    }
    delete set;
}

void hdrWeightCurveSetFillOnes(hdrWeightCurveSet* set) {
    for (int32_t i = 0; i < set->count; ++i) {
        hdrWeightCurve* c = set->curves[i];
        for (int32_t j = 0; j < c->count; ++j) {
            c->values[j] = 1.0f;
        }
    }
}

// Solves y = exp(-distance * distance / (2 * sigma * sigma)) for sigma. A distance of 0.5 and y =
// 0.5 give sqrt(0.125 / 0.693), about 0.425.
float hdrGaussSigma(float distance, float y) {
    return std::sqrt(-0.5f * distance * distance / std::log(endWeight(y)));
}

void hdrWeightCurveGaussian(hdrWeightCurve* curve, float sigmaLeft, float sigmaRight, float peak,
                            float low, float high) {
    const float step = curve->count > 1 ? 1.0f / float(curve->count - 1) : 0.0f;
    float x = 0.0f;
    for (int32_t j = 0; j < curve->count; ++j, x += step) {
        // Samples outside [low, high] are cut to 0, not faded out; the test uses the running sum
        // x.
        if (x < low || x > high) {
            curve->values[j] = 0.0f;
            continue;
        }
        // The peak counts as left, but d is 0 there, so both sides meet at weight 1 whatever their
        // widths.
        const float sigma = x <= peak ? sigmaLeft : sigmaRight;
        const float d = x - peak;
        curve->values[j] = std::exp(-0.5f * d * d / (sigma * sigma));
    }
}

void hdrWeightCurveSetUniform(hdrWeightCurveSet* set, float yAtZero, float yAtOne, float low,
                              float high) {
    hdrWeightCurveGaussian(set->curves[0], hdrGaussSigma(0.5f, yAtZero),
                           hdrGaussSigma(0.5f, yAtOne), 0.5f, low, high);
    for (int32_t i = 1; i < set->count; ++i) {
        copyValues(*set->curves[0], set->curves[i]);
    }
}

void hdrWeightCurveSetGraded(hdrWeightCurveSet* set, float yLeft, float yRight, float peak,
                             float yLeftBright, float yRightDark, float powerBright,
                             float powerDark) {
    const int32_t n = set->count;
    const int32_t half = n / 2;
    for (int32_t i = 0; i < n; ++i) {
        float left = yLeft;
        float right = yRight;
        // Curves below the middle raise or lower only their right end, curves above it only their
        // left end, and the curve at half keeps yLeft and yRight. With n = 5 and powerDark = 2,
        // curve 0 takes yRightDark in full and curve 1 moves a quarter of the way. fabs drops the
        // minus sign that an odd power of the negative i - half brings.
        if (i < half) {
            right = yRight + (yRightDark - yRight) *
                                 std::fabs(std::pow(float(i - half), powerDark)) /
                                 std::pow(float(half), powerDark);
        } else if (i > half) {
            // An even set has one curve fewer above half than below. The extra 1 lets its last
            // curve still reach yLeftBright: for n = 4, i = 3 gives k = 2 = half.
            const int32_t k = i - half + (n % 2 == 0 ? 1 : 0);
            left = yLeft + (yLeftBright - yLeft) * std::fabs(std::pow(float(k), powerBright)) /
                               std::pow(float(half), powerBright);
        }
        hdrWeightCurveGaussian(set->curves[i], hdrGaussSigma(peak, left),
                               hdrGaussSigma(1.0f - peak, right), peak, 0.0f, 1.0f);
    }
}

void hdrWeightCurveSetEnds(hdrWeightCurveSet* set, float yAtZero, float yAtOne) {
    const int32_t n = set->count;
    for (int32_t i = 0; i < n; ++i) {
        float left = yAtZero;
        float right = yAtOne;
        // The first curve stays almost flat up to brightness 1, where its weight is 0.99, and the
        // last falls to 0.33 at brightness 0. In a set of one curve the first case wins.
        if (i == 0) {
            right = 0.99f;
        } else if (i == n - 1) {
            left = 0.33f;
        }
        hdrWeightCurveGaussian(set->curves[i], hdrGaussSigma(0.5f, left),
                               hdrGaussSigma(0.5f, right), 0.5f, 0.0f, 1.0f);
    }
}

lbError hdrGaussWindowCreate(hdrGaussWindow** out, int32_t n) {
    if (n < 1) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The active range starts as the whole window, but the samples are 0 until a fill succeeds.
    auto* window =
        new (std::nothrow) hdrGaussWindow{0, n - 1, n, new (std::nothrow) float[size_t(n)]()};
    if (window == nullptr || window->values == nullptr) {
        hdrGaussWindowDestroy(window);
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *out = window;
    return LB_ERROR_NONE;
}

void hdrGaussWindowDestroy(hdrGaussWindow* window) {
    if (window != nullptr) {
        delete[] window->values;
        delete window;
    }
}

lbError hdrGaussWindowFill(int32_t margin, hdrGaussWindow* window, float falloff) {
    // Refusing a negative margin first also keeps count - 1 - margin from overflowing. For count
    // 8, margin 2 leaves the samples 2 to 5.
    if (!(falloff >= 0.0f) || margin < 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // A margin that leaves no sample is a range outside the window.
    return hdrGaussWindowFillRange(margin, window->count - 1 - margin, window, falloff);
}

lbError hdrGaussWindowFillRange(int32_t first, int32_t last, hdrGaussWindow* window,
                                float falloff) {
    if (!(falloff >= 0.0f) || first < 0 || last >= window->count || last < first) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The Gaussian spans the full count and is cut afterwards, so a narrower range keeps the same
    // sample values inside it.
    fillWindow(window, falloff);
    for (int32_t i = 0; i < first; ++i) {
        window->values[i] = 0.0f;
    }
    for (int32_t i = last + 1; i < window->count; ++i) {
        window->values[i] = 0.0f;
    }
    window->first = first;
    window->last = last;
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
