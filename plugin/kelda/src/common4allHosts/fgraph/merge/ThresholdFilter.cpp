/*
 * Turns a one-channel float image into a soft mask, one pixel at a time. createResultImage wraps
 * the kernel in a per-pixel task image; for each tile the kernel reads the three scalars once and
 * passes the samples row by row to thresholdMask, which holds all the arithmetic and keeps no
 * state.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ThresholdFilter.h"

#include <algorithm>
#include <cmath>

#include "filtering/TypedTiles.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

namespace {

struct ThresholdKernel : filtering::FixedFormatKernel<imaging::PfR32F> {
    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        const float t = merge::scalar(*tile.data, "threshold");
        const float e = merge::scalar(*tile.data, "epsilon");
        const bool invert = merge::scalar(*tile.data, "invert") > 0.0f;
        merge::mapRows<PF, PF>(tile, [&](const float* p, float* q, int32_t width) {
            for (int32_t x = 0; x < width; ++x) {
                q[x] = thresholdMask(p[x], t, e, invert);
            }
        });
    }
};

}  // namespace

float thresholdMask(float v, float threshold, float epsilon, bool invert) {
    // Capping e at the threshold keeps lo from falling below 0: threshold 0.1 with epsilon 0.25
    // gives a ramp from 0 to 0.2.
    const float e = std::min(threshold, epsilon);
    const float lo = threshold - e;
    const float hi = threshold + e;
    if (v < lo) {
        return invert ? 1.0f : 0.0f;
    }
    // With e at 0, lo equals hi and every ordinary number has returned by here, so the division by
    // e below is not reached.
    if (v >= hi) {
        return invert ? 0.0f : 1.0f;
    }
    const float k = 3.1415927f / (2.0f * e);
    // Half a cosine wave, from 1 at lo to 0 at hi. With threshold 0.5, epsilon 0.25 and v = 0.375
    // the angle is pi/4, c is about 0.854 and the mask about 0.146.
    const float c = 0.5f * std::cos((v - lo) * k) + 0.5f;
    return invert ? c : 1.0f - c;
}

ThresholdFilter::ThresholdFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("grayScaleImage"));
    merge::addScalar(*this, "threshold", 0.5f, -1000000.0f, 1000000.0f, false);
    merge::addScalar(*this, "epsilon", 0.25f, -1000000.0f, 1000000.0f, false);
    merge::addScalar(*this, "invert", 0.0f, 0.0f, 1.0f, false);
}

filtering::SharedFilter ThresholdFilter::create(bool cacheTiles) {
    return makeSharedFilter(new ThresholdFilter(cacheTiles));
}

filtering::ImagePtr ThresholdFilter::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    return merge::createTaskImage<merge::PerPixelSource<ThresholdKernel>>(*this, sources, {0, 0},
                                                                          imaging::PfR32F);
}

}  // namespace lumo::kelda
