/*
 * Turns the inner border of a mask into a smooth ramp by solving for the band pixels while the
 * pixels around them stay fixed. The mask is read into arrays, a distance transform separates the
 * band from the interior, and sweeps relax the band until it settles or the sweep limit is
 * reached. The result is written back over the same image and optionally blurred. The outside form
 * reuses all of this on the inverted mask.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskFeather.h"

#include <cmath>
#include <vector>

#include "lbase/blur/lbGaussianBlur.h"
#include "lbase/lbCopy.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskOps.h"

namespace lumo::kelda {

namespace {

bool isMask(const lbTile* t) {
    return t != nullptr && t->sampleType == LB_SAMPLE_FLOAT32 &&
           lbGetChannelCount(t->channelDetails) == 1;
}

// Has to run inside runGuarded, as hdrMaskFeather does, because the allocations can throw.
void feather(lbTile* image, lbTile* restriction, int32_t band, int32_t maxSweeps, float sigma,
             double tolerance, double omega) {
    const lbwrap::Rect r = restriction != nullptr
                               ? lbwrap::intersectRects(image->rect, restriction->rect)
                               : lbwrap::Rect(image->rect);
    const int32_t w = r.width, h = r.height;
    // This copy is only tested for zero or non-zero later, so the mask's intermediate values do
    // not survive: a set pixel outside the band ends as 1 before any blur.
    std::vector<float> initial(size_t(w) * size_t(h));
    std::vector<char> allowed(initial.size(), 1);
    {
        const FloatPlane in(image, LB_LOCKMODE_READ);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                initial[size_t(y) * size_t(w) + size_t(x)] = in.at(r.x + x, r.y + y);
            }
        }
    }
    if (restriction != nullptr) {
        const FloatPlane m(restriction, LB_LOCKMODE_READ);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                allowed[size_t(y) * size_t(w) + size_t(x)] = m.at(r.x + x, r.y + y) > 1e-6f;
            }
        }
    }
    // The interior: pixels at least `band` away from any zero pixel.
    const lbwrap::TilePtr interior = createMaskTile(r, 0.0f);
    hdrDistanceTransform(image, band, false, interior.get());
    hdrRampUp(interior.get(), interior.get(), float(band), 0.0f);
    std::vector<double> v(initial.size());
    std::vector<char> unknown(initial.size(), 0);
    {
        const FloatPlane in(interior.get(), LB_LOCKMODE_READ);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const size_t c = size_t(y) * size_t(w) + size_t(x);
                const bool nonZero = initial[c] != 0.0f;
                // A pixel is unknown when it is set, lies too close to the border to count as
                // interior and is allowed by the restriction. Unknown pixels start at 0; set
                // pixels that the restriction excludes are held at 1 and act as a fixed boundary.
                unknown[c] = nonZero && in.at(r.x + x, r.y + y) == 0.0f && allowed[c];
                v[c] = unknown[c] ? 0.0 : (nonZero ? 1.0 : 0.0);
            }
        }
    }
    // The sweeps visit only the unknown interior pixels, in rows on even sweeps and in
    // columns on odd ones; every other pixel keeps its value.
    std::vector<size_t> byRows, byColumns;
    // The outermost rows and columns are left out because the update reads all four neighbours. An
    // unknown pixel there keeps its starting 0.
    if (w >= 3 && h >= 3) {
        for (int32_t y = 1; y + 1 < h; ++y) {
            for (int32_t x = 1; x + 1 < w; ++x) {
                const size_t c = size_t(y) * size_t(w) + size_t(x);
                if (unknown[c]) {
                    byRows.push_back(c);
                }
            }
        }
        for (int32_t x = 1; x + 1 < w; ++x) {
            for (int32_t y = 1; y + 1 < h; ++y) {
                const size_t c = size_t(y) * size_t(w) + size_t(x);
                if (unknown[c]) {
                    byColumns.push_back(c);
                }
            }
        }
    }
    const size_t stride = size_t(w);
    for (int32_t k = 0; k < maxSweeps && !byRows.empty(); ++k) {
        double sum = 0.0;
        for (const size_t c : k % 2 == 0 ? byRows : byColumns) {
            const double old = v[c];
            // The update works in place, so later pixels of a sweep already see the new values.
            // With omega 1.5, an old value of 0.2 and neighbours 0, 1, 0, 1 it gives 1.5 * 0.25 *
            // 2 - 0.5 * 0.2 = 0.65; an omega of 1 would give the plain average 0.5.
            const double updated =
                omega * 0.25 * (v[c - stride] + v[c - 1] + v[c + 1] + v[c + stride]) +
                (1.0 - omega) * old;
            v[c] = double(float(updated));
            sum += (old - updated) * (old - updated);
        }
        // The test uses the root of the squared changes summed over the whole sweep, so a larger
        // band needs smaller changes per pixel to pass the same tolerance.
        if (std::sqrt(sum) < tolerance) {
            break;
        }
    }
    {
        const FloatPlane out(image, LB_LOCKMODE_WRITE);
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const double value = v[size_t(y) * size_t(w) + size_t(x)];
                // Over-relaxation can overshoot the range, hence the clamp; NaN fails the first
                // comparison and becomes 0.
                out.at(r.x + x, r.y + y) = value > 0.0 ? (value < 1.0 ? float(value) : 1.0f) : 0.0f;
            }
        }
    }
    if (sigma > 0.0f) {
        // The blur covers the whole image rectangle, not just the part shared with the
        // restriction, and goes through a second tile before being copied back.
        const lbwrap::TilePtr blurred = createMaskTile(image->rect, 0.0f);
        lbwrap::check(lbGaussianBlurTile2Tile(image, blurred.get(), double(sigma)));
        lbwrap::check(lbCopyTile2Tile(blurred.get(), &blurred->rect, 0, 0, image));
    }
}

}  // namespace

lbError hdrMaskFeather(lbTile* image, lbTile* restriction, int32_t band, int32_t maxSweeps,
                       float sigma, double tolerance, double omega) {
    if (!isMask(image) || (restriction != nullptr && !isMask(restriction))) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    // Tested after the mask checks, so an unsuitable tile is reported even for a band of 0.
    if (band == 0) {
        return LB_ERROR_NONE;
    }
    if (restriction != nullptr && lbwrap::intersectRects(image->rect, restriction->rect).empty()) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    return lbwrap::runGuarded(
        [&] { feather(image, restriction, band, maxSweeps, sigma, tolerance, omega); });
}

lbError hdrMaskFeatherOutside(lbTile* image, lbTile* restriction, int32_t band, int32_t maxSweeps,
                              float sigma, double tolerance, double omega) {
    if (!isMask(image)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    hdrInvertMask(image, image);
    const lbError rc = hdrMaskFeather(image, restriction, band, maxSweeps, sigma, tolerance, omega);
    // Runs whatever the feathering returned, so that a failure does not hand the mask back
    // inverted. The restriction itself is never inverted.
    hdrInvertMask(image, image);
    return rc;
}

}  // namespace lumo::kelda
