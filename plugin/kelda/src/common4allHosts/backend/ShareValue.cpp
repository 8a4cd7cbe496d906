/*
 * Chooses the quantile at which a pair of exposures is thresholded for alignment. One proposal
 * walks away from the median until both thresholds leave the extremes, and two more come from a
 * scan over many shares scored with different weights. The distinct proposals are then tried with
 * the translation search on pyramids of a central crop, built once for all trials, and the share
 * with the lowest error is returned.
 */
#include "plugin/kelda/src/common4allHosts/backend/ShareValue.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/kelda/src/common4allHosts/backend/TranslationSearch.h"

namespace lumo::kelda {

namespace {

// One share with the grey levels it gives in both histograms, scaled to 0..1, and the number of
// pixels close to either threshold.
struct Candidate {
    float share;
    float f;
    float h;
    uint64_t near;
};

// Sums up to five bins centred on the given one, cut off at the ends of the histogram: bin 1 sums
// bins 0 to 3.
uint64_t countAround(const lbwrap::Histogram& histogram, int32_t bin) {
    uint64_t n = 0;
    for (int32_t i = std::max(bin - 2, 0); i <= std::min(bin + 2, 255); ++i) {
        n += uint64_t(uint32_t(histogram.bin(i)));
    }
    return n;
}

float adaptiveShare(const lbwrap::Histogram& reference, const lbwrap::Histogram& exposure) {
    const float A = 64.0f / 255.0f;
    const float B = 191.0f / 255.0f;
    float s0 = 0.5f;
    // Moves the share by 4 % a step, 21 times at most. Going up, the fifteenth step reaches about
    // 0.9005, passes the limit and is taken back to about 0.866; going down, 21 steps end near
    // 0.219.
    for (int i = 0; i < 21; ++i) {
        const float R = float(quantileBin(reference, s0)) / 255.0f;
        const float E = float(quantileBin(exposure, s0)) / 255.0f;
        // A dark threshold raises the share unless the other one is already bright, and the next
        // test mirrors this. R = 0.1 with E = 0.5 goes up; R = 0.1 with E = 0.9 matches neither
        // test and ends the walk.
        if ((R < A && E < A) || (R < A && E < B) || (E < A && R < B)) {
            s0 *= 1.04f;
        } else if ((R > B && E > B) || (R > B && E > A) || (E > B && R > A)) {
            s0 /= 1.04f;
        } else {
            break;
        }
        if (s0 < 0.1f) {
            s0 *= 1.04f;
            break;
        }
        if (s0 > 0.9f) {
            s0 /= 1.04f;
            break;
        }
    }
    return s0;
}

std::string minimaShares(const lbwrap::Histogram& histogram) {
    std::ostringstream out;
    bool first = true;
    for (uint32_t bin : histogramMinima(histogram)) {
        uint64_t sum = 0;
        // The bin of the minimum itself is included in the cumulative share.
        for (uint32_t i = 0; i <= bin; ++i) {
            sum += uint64_t(uint32_t(histogram.bin(int(i))));
        }
        out << (first ? "" : ", ")
            << (histogram.total() ? double(sum) / double(histogram.total()) : 0.0);
        first = false;
    }
    return out.str();
}

}  // namespace

float shareFromHistograms(const lbwrap::Histogram& first, const lbwrap::Histogram& second,
                          float weight) {
    std::vector<Candidate> stored;
    float m = 32.0f / 255.0f;
    // A further pass runs only while nothing has qualified, each with a narrower margin: 32 bins,
    // then 22.4, 15.7, 11.0 and 7.7.
    for (int pass = 0; pass < 5 && stored.empty(); ++pass) {
        if (pass > 0) {
            m *= 0.7f;
        }
        // The shares run from 0.1 to 0.895; counting in integers keeps rounding errors from adding
        // up over the steps.
        for (int k = 20; k <= 179; ++k) {
            const float c = float(k) * 0.005f;
            const uint32_t bF = quantileBin(first, c);
            const uint32_t bH = quantileBin(second, c);
            const float F = float(bF) / 255.0f;
            const float H = float(bH) / 255.0f;
            if (F < m || F > 1 - m || H < m || H > 1 - m) {
                continue;
            }
            const Candidate cand{
                c, F, H, countAround(first, int32_t(bF)) + countAround(second, int32_t(bH))};
            // Keeps at most 30 candidates. Once full, a new one replaces the stored one with the
            // most nearby pixels, and only if it has strictly fewer, so ties keep the earlier
            // share.
            if (stored.size() < 30) {
                stored.push_back(cand);
                continue;
            }
            size_t largest = 0;
            for (size_t i = 1; i < stored.size(); ++i) {
                if (stored[i].near > stored[largest].near) {
                    largest = i;
                }
            }
            if (cand.near < stored[largest].near) {
                stored[largest] = cand;
            }
        }
    }
    if (stored.empty()) {
        LUMO_LOGF(WARNING, "Unable to find useful share value using default instead!");
        return 0.5f;
    }
    // A NaN weight also ends up as 0. The caller's weight of -1 relies on this fallback.
    const double w = weight >= 0.0f && weight <= 1.0f ? double(weight) : 0.0;
    size_t best = 0;
    double bestScore = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        const Candidate& c = stored[i];
        // The lowest score wins. At weight 0 with grey levels 0.4 and 0.7 it is 0.3 * (0.2 + 0.4)
        // + 0.4 * 0.1 = 0.22. The pixel count is not normalised, so it soon dominates at weights
        // in between.
        const double score =
            double(c.near + 1) * w + (0.3 * (2 * std::fabs(c.f - 0.5) + 2 * std::fabs(c.h - 0.5)) +
                                      0.4 * 2 * std::fabs((c.f + c.h) / 2 - 0.5)) *
                                         (1 - w);
        if (i == 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return stored[best].share;
}

float selectShareValue(PyramidLevel& reference, PyramidLevel& exposure, uint32_t levelCount,
                       uint64_t exposureIndex, uint64_t referenceIndex) {
    const lbwrap::Histogram& ref = reference.histogram();
    const lbwrap::Histogram& flt = exposure.histogram();
    // The set drops equal proposals, so no share is tried twice, and orders them from small to
    // large.
    const std::set<float> candidates = {adaptiveShare(ref, flt), shareFromHistograms(ref, flt, 1),
                                        shareFromHistograms(ref, flt, -1)};
    LUMO_LOGF(DEBUG, "{%* -> %*} Histogram minima: flt: [%*]") % exposureIndex % referenceIndex %
        minimaShares(flt).c_str();
    LUMO_LOGF(DEBUG, "{%* -> %*} Histogram minima: ref: [%*]") % exposureIndex % referenceIndex %
        minimaShares(ref).c_str();

    const int32_t w1 = exposure.rect().width;
    const int32_t w2 = reference.rect().width;
    const int32_t h1 = exposure.rect().height;
    const int32_t h2 = reference.rect().height;
    // The crop is sized from the average of both images: two widths of 1000 give an offset of 200
    // and a width of 600. It is placed relative to each image's own origin, so both crops have
    // equal size and offset.
    const lbwrap::Rect crop((w1 + w2) / 10, (h1 + h2) / 10, ((w1 + w2) / 2 * 3) / 5,
                            ((h1 + h2) / 2 * 3) / 5);
    const lbwrap::Rect refCrop(reference.rect().x + crop.x, reference.rect().y + crop.y, crop.width,
                               crop.height);
    const lbwrap::Rect fltCrop(exposure.rect().x + crop.x, exposure.rect().y + crop.y, crop.width,
                               crop.height);
    const Pyramid refPyramid =
        buildPyramid(lbwrap::cropToOrigin(reference.image(), refCrop), levelCount, true);
    const Pyramid fltPyramid =
        buildPyramid(lbwrap::cropToOrigin(exposure.image(), fltCrop), levelCount, false);

    float best = *candidates.begin();
    // The search never reports more than 1, so starting at 2 lets the first trial win even when
    // nothing could be compared. On equal errors the smaller share stays.
    double bestError = 2.0;
    for (float c : candidates) {
        const double err = searchTranslation(refPyramid, fltPyramid, c).error;
        if (err < bestError) {
            best = c;
            bestError = err;
        }
    }
    return best;
}

}  // namespace lumo::kelda
