/*
 * Splits a one-channel float image by editing its gradients and rebuilding an image from them. The
 * shared template computes both gradient tiles, scales each vector without turning it and passes
 * the result to the reconstruction. The shrinking and limiting entry points are its two instances.
 * The other two functions run one of these first and then rework out in place, one into the
 * difference from src, the other into a zero-mean image.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrUlfGradients.h"

#include <algorithm>
#include <cmath>

#include "lbase/gradient/lbReconstruct.h"
#include "lbase/lbLockedTile.h"

namespace lumo::kelda {

namespace {

// Smallest normal float. Added to each length, it keeps lengthFactor from dividing 0 by 0 where
// the image is flat.
constexpr float kTiny = 1.1754944e-38f;

// Factor that brings a vector of length m to max(0, m - t) or to min(m, t). With m = 5 and t = 2,
// shrinking gives 0.6 and a length of 3, limiting gives 0.4 and a length of 2.
template <bool Shrink>
inline float lengthFactor(float m, float t) {
    return Shrink ? std::max(0.0f, m - t) / m : std::min(t, m) / m;
}

template <bool Shrink>
lbError rebuild(lbTile* src, int32_t levels, lbTile* out, float t, float extent) {
    if (src->sampleType != LB_SAMPLE_FLOAT32 || out->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (lbGetChannelCount(src->channelDetails) != 1) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    lbRect r;
    lbIntersect2(&src->rect, &out->rect, &r);
    if (lbIsEmptyRect(r)) {
        return LB_ERROR_NONE;
    }
    lbTile* gx = nullptr;
    lbTile* gy = nullptr;
    lbError rc = lbCreateGradientTiles(src, &gx, &gy);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    rc = lbComputeGradients(src, gx, gy);
    if (rc == LB_ERROR_NONE) {
        // These lock objects go out of scope before the reconstruction below is handed the same
        // tiles.
        const lbLockedTile lx(gx, LB_LOCKMODE_WRITE), ly(gy, LB_LOCKMODE_WRITE);
        rc = lx.error() != LB_ERROR_NONE ? lx.error() : ly.error();
        if (rc == LB_ERROR_NONE) {
            const float tt = t + kTiny;
            const int32_t x1 = r.x + r.width - 1, y1 = r.y + r.height - 1;
            for (int32_t y = r.y; y <= y1; ++y) {
                float* px = &lx.at(r.x, y);
                float* py = y < y1 ? &ly.at(r.x, y) : nullptr;
                for (int32_t k = 0, x = r.x; x <= x1; ++x, ++k) {
                    // The last column has no x difference and the last row no y difference, so
                    // there the remaining component alone counts as the length. The bottom right
                    // corner has neither and is skipped.
                    if (x < x1 && y < y1) {
                        const float m = std::sqrt(px[k] * px[k] + py[k] * py[k]) + kTiny;
                        const float f = lengthFactor<Shrink>(m, tt);
                        px[k] *= f;
                        py[k] *= f;
                    } else if (y < y1) {
                        py[k] *= lengthFactor<Shrink>(std::fabs(py[k]) + kTiny, tt);
                    } else if (x < x1) {
                        px[k] *= lengthFactor<Shrink>(std::fabs(px[k]) + kTiny, tt);
                    }
                }
            }
        }
    }
    if (rc == LB_ERROR_NONE) {
        rc = lbReconstructFromGradients(src, gx, gy, levels, out, extent, 0.4f);
    }
    lbDestroyTile(gx);
    lbDestroyTile(gy);
    return rc;
}

}  // namespace

lbError ulfShrinkReconstruct(lbTile* src, int32_t levels, lbTile* out, float t, float extent) {
    return rebuild<true>(src, levels, out, t, extent);
}

lbError ulfClampReconstruct(lbTile* src, int32_t levels, lbTile* out, float t, float extent) {
    return rebuild<false>(src, levels, out, t, extent);
}

// The reconstruction is written to out first and then replaced by src minus itself, so src must
// not share its pixels with out: it would already be overwritten when it is read here.
lbError ulfDetail(lbTile* src, int32_t levels, lbTile* out, float t, float extent) {
    lbError rc = ulfShrinkReconstruct(src, levels, out, t, extent);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbLockedTile in(src, LB_LOCKMODE_READ), o(out, LB_LOCKMODE_WRITE);
    rc = in.error() != LB_ERROR_NONE ? in.error() : o.error();
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbRect r;
    lbIntersect2(&src->rect, &out->rect, &r);
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const float* s = &in.at(r.x, y);
        float* d = &o.at(r.x, y);
        for (int32_t k = 0; k < r.width; ++k) {
            d[k * o.floatStep()] = s[k * in.floatStep()] - d[k * o.floatStep()];
        }
    }
    return LB_ERROR_NONE;
}

lbError ulfClampZeroMean(lbTile* src, int32_t levels, lbTile* out, float t, float extent) {
    lbError rc = ulfClampReconstruct(src, levels, out, t, extent);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbLockedTile o(out, LB_LOCKMODE_WRITE);
    if (o.error() != LB_ERROR_NONE) {
        return o.error();
    }
    const lbRect& r = out->rect;
    // Summed in double because a float total would lose small contributions on a large tile. For
    // an empty out the mean is 0 / 0, but the loop that would use it does not run.
    double sum = 0.0;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            sum += o.at(x, y);
        }
    }
    const float mean = float(sum / (double(r.width) * double(r.height)));
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            o.at(x, y) -= mean;
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
