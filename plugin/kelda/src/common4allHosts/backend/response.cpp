/*
 * Builds the display curve table and manages the memory of four-channel response records. The
 * table is filled once, during static initialisation, by joining the fixed y values with computed
 * x values, and is read through kDisplayResponseCurve. Records come from createResponse with
 * zeroed channels, can be filled from another record by copyResponse, and must go back through
 * freeResponse, which also cleans up when creation fails halfway.
 */
#include "plugin/kelda/src/common4allHosts/backend/response.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda {

namespace {

// Entry i is the y value at x = i / 255. evaluateDisplayCurve finds its segment from floor(v *
// 255), so the entries must stay evenly spaced, in order and 256 in number. The last two also set
// the slope above 1: (1 - 0.9999874) * 255, about 0.0032.
const float kDisplayY[256] = {
    1.1754944e-38, 0.000340864, 0.00189177, 0.00409538, 0.00711276, 0.0117271,  0.0172489,
    0.0241652,     0.0318981,   0.0409958,  0.050919,   0.0615049,  0.0733211,  0.0850872,
    0.0978817,     0.110493,    0.123137,   0.136788,   0.149581,   0.16188,    0.17457,
    0.187119,      0.198384,    0.20853,    0.218587,   0.228983,   0.240009,   0.249413,
    0.259618,      0.269518,    0.280203,   0.290278,   0.299208,   0.308791,   0.317671,
    0.326432,      0.335118,    0.343475,   0.351988,   0.359938,   0.367313,   0.375421,
    0.383149,      0.390485,    0.397402,   0.40417,    0.410855,   0.417503,   0.424098,
    0.430617,      0.437078,    0.443377,   0.449244,   0.455266,   0.461137,   0.466926,
    0.472814,      0.478849,    0.48484,    0.490724,   0.496529,   0.502328,   0.508187,
    0.513961,      0.519714,    0.525486,   0.531126,   0.536784,   0.542611,   0.548429,
    0.554027,      0.559565,    0.565176,   0.570809,   0.576396,   0.582078,   0.587628,
    0.592775,      0.598139,    0.603907,   0.609149,   0.614494,   0.619935,   0.625376,
    0.630724,      0.635916,    0.641001,   0.646055,   0.651091,   0.655954,   0.660568,
    0.665391,      0.670438,    0.675555,   0.680592,   0.685459,   0.690131,   0.694613,
    0.698978,      0.703301,    0.707639,   0.711995,   0.716363,   0.720738,   0.725109,
    0.729415,      0.733575,    0.737542,   0.741392,   0.745229,   0.749138,   0.753079,
    0.756951,      0.760652,    0.76418,    0.767781,   0.771457,   0.775172,   0.778891,
    0.782579,      0.786201,    0.789725,   0.793153,   0.796502,   0.799788,   0.803028,
    0.80624,       0.80944,     0.812646,   0.81586,    0.819019,   0.822041,   0.824948,
    0.827831,      0.830762,    0.833656,   0.836497,   0.839313,   0.842127,   0.84494,
    0.847745,      0.850538,    0.85331,    0.856054,   0.858767,   0.861446,   0.864092,
    0.866703,      0.869279,    0.871819,   0.874322,   0.876789,   0.879217,   0.881607,
    0.883958,      0.886269,    0.888539,   0.89077,    0.892963,   0.895124,   0.897254,
    0.899358,      0.90144,     0.903514,   0.905609,   0.9077,     0.909772,   0.911821,
    0.913843,      0.915838,    0.917803,   0.919739,   0.921647,   0.923527,   0.925378,
    0.927201,      0.928997,    0.930765,   0.932505,   0.934219,   0.935905,   0.937564,
    0.939197,      0.940803,    0.942383,   0.943936,   0.945465,   0.94697,    0.948455,
    0.949922,      0.951374,    0.952814,   0.954244,   0.955667,   0.957085,   0.958502,
    0.95992,       0.961341,    0.96276,    0.964162,   0.9654681,  0.9667549,  0.9680223,
    0.96926886,    0.9704945,   0.9716982,  0.97287893, 0.9740366,  0.9751698,  0.97627836,
    0.9773611,     0.9784177,   0.9794473,  0.9804488,  0.981422,   0.98238957, 0.9833703,
    0.984356,      0.9853392,   0.98631203, 0.9872663,  0.9881947,  0.98908895, 0.9899418,
    0.99074477,    0.99149066,  0.99217135, 0.9927789,  0.9933058,  0.993744,   0.99413294,
    0.99451625,    0.99489343,  0.9952634,  0.9956256,  0.9959792,  0.99632317, 0.99665695,
    0.9969796,     0.9972905,   0.99758863, 0.9978734,  0.9981439,  0.9983993,  0.9986389,
    0.9988618,     0.9990673,   0.9992545,  0.9994227,  0.99957114, 0.9996988,  0.99980515,
    0.9998892,     0.99995023,  0.9999874,  1,
};

// The static flag makes the lambda run on the first call only; later calls return the same filled
// array.
const DisplayCurvePoint (&displayCurve())[256] {
    static DisplayCurvePoint points[256];
    static const bool filled = [] {
        for (int i = 0; i < 256; ++i) {
            char text[32];
            // The detour through text rounds x to six significant digits before it becomes a
            // float: 1 / 255 turns into 0.00392157 and 128 / 255 into 0.501961. A direct division
            // would differ in the low bits, and so would the slope above 1.
            std::snprintf(text, sizeof(text), "%.6g", double(i) / 255.0);
            points[i] = DisplayCurvePoint{std::strtof(text, nullptr), kDisplayY[i]};
        }
        return true;
    }();
    (void)filled;
    return points;
}

}  // namespace

// Bound by a call at run time, so static initialisers in other source files must not read it:
// their order relative to this one is not fixed.
const DisplayCurvePoint (&kDisplayResponseCurve)[256] = displayCurve();

lbError createResponse(Response** out, uint32_t length) {
    if (length == 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // The braces set the channel pointers to null. If the allocation for channel2 fails,
    // freeResponse deletes channel0 and channel1 and meets null for the other two, which delete[]
    // ignores.
    auto* response = new (std::nothrow) Response{};
    if (response == nullptr) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    response->length = length;
    float** arrays[4] = {&response->channel0, &response->channel1, &response->channel2,
                         &response->channel3};
    for (float** array : arrays) {
        *array = new (std::nothrow) float[length]();
        if (*array == nullptr) {
            freeResponse(response);
            return LB_ERROR_OUT_OF_MEMORY;
        }
    }
    *out = response;
    return LB_ERROR_NONE;
}

void freeResponse(Response* response) {
    if (response == nullptr) {
        return;
    }
    delete[] response->channel0;
    delete[] response->channel1;
    delete[] response->channel2;
    delete[] response->channel3;
    delete response;
}

// The two records must not share arrays, as std::copy does not allow the destination to start
// inside the source range.
void copyResponse(const Response* src, Response* dst) {
    LUMO_ASSERT(dst->length == src->length);
    // Bounds the copy if execution goes on after the report. With 128 source and 256 destination
    // samples, the destination's samples 128 to 255 keep their old values.
    const uint32_t n = std::min(src->length, dst->length);
    std::copy(src->channel0, src->channel0 + n, dst->channel0);
    std::copy(src->channel1, src->channel1 + n, dst->channel1);
    std::copy(src->channel2, src->channel2 + n, dst->channel2);
    std::copy(src->channel3, src->channel3 + n, dst->channel3);
}

}  // namespace lumo::kelda
