/*
 * Builds masks of clipped pixels and of moving content for merging bracketed exposures. The
 * clipping functions threshold 16-bit samples into 0 or 1 masks, which the cleanup then filters
 * and widens. Ghost detection compares an exposure with the reference through the response curves
 * and writes a measure, skipping clipped pixels; the postprocess refines such a mask. Work on
 * pixels runs inside guarded over the intersection of the tiles, with locks held by scoped
 * objects.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrClipGhostMasks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "lbase/lbFill.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskFeather.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskMorphology.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrMaskOps.h"

namespace lumo::kelda {

namespace {

// Rounds to the nearest sample value: 0.02 gives 1311. The range is tested before the cast because
// converting an out-of-range float is undefined; NaN fails the first test and gives 0.
uint16_t threshold16(float t) {
    const float v = t * 65535.0f + 0.5f;
    return uint16_t(v > 0.0f ? (v < 65535.0f ? int32_t(v) : 65535) : 0);
}

// The red, green and blue samples of a 16-bit exposure tile, locked while it lives.
class Exposure16 {
public:
    // Throws before taking the lock for a wrong format. A constructor that throws runs no
    // destructor, so a tile that was never locked is not unlocked.
    explicit Exposure16(lbTile* tile) : _tile(tile), _o(rgbOffsets(*tile)) {
        if (tile->sampleType != LB_SAMPLE_UINT16 || lbGetChannelCount(tile->channelDetails) < 3) {
            throw lbwrap::LBException(LB_ERROR_UNSUPPORTED_FORMAT);
        }
        lbwrap::check(lbLockTile(tile, LB_LOCKMODE_READ));
    }
    ~Exposure16() { lbUnlockTile(_tile); }
    // A copy would unlock the same tile a second time.
    Exposure16(const Exposure16&) = delete;
    Exposure16& operator=(const Exposure16&) = delete;
    void at(int32_t x, int32_t y, uint16_t& r, uint16_t& g, uint16_t& b) const {
        const uint8_t* p = _tile->data + lbPixelOffset(*_tile, x, y);
        r = *reinterpret_cast<const uint16_t*>(p + _o.r);
        g = *reinterpret_cast<const uint16_t*>(p + _o.g);
        b = *reinterpret_cast<const uint16_t*>(p + _o.b);
    }

private:
    lbTile* _tile;
    RgbOffsets _o;
};

// The list must not be empty, and its tiles must not be null.
lbRect intersectAll(std::initializer_list<const lbTile*> tiles) {
    lbwrap::Rect r((*tiles.begin())->rect);
    for (const lbTile* t : tiles) {
        r = lbwrap::intersectRects(r, t->rect);
    }
    return r;
}

// Works in place: hdrRampDown reads the distances that the first call leaves in the mask, so the
// two calls cannot change places.
void expand(lbTile* mask, int32_t radius) {
    hdrDistanceToMask(mask, radius, false, mask);
    hdrRampDown(mask, mask, float(radius), 0.0f);
}

// The entry points return void, so the error code is dropped here. An exception skips the rest of
// the work, and pixels already written stay.
void guarded(const util::Function0<void>& work) {
    lbwrap::runGuarded(work);
}

}  // namespace

void hdrClippingMasks(lbTile* exposure, lbTile* underMask, lbTile* overMask, float underThreshold,
                      float overThreshold) {
    guarded([&] {
        const lbRect r = intersectAll({exposure, underMask, overMask});
        const Exposure16 e(exposure);
        const FloatPlane under(underMask, LB_LOCKMODE_WRITE);
        const FloatPlane over(overMask, LB_LOCKMODE_WRITE);
        const uint16_t low = threshold16(underThreshold), high = threshold16(overThreshold);
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                uint16_t R, G, B;
                e.at(x, y, R, G, B);
                // All three channels must pass, so one saturated channel is not enough. Over wins
                // if the thresholds cross, which keeps the two masks from sharing a pixel.
                const bool isOver = R > high && G > high && B > high;
                over.at(x, y) = isOver ? 1.0f : 0.0f;
                under.at(x, y) = !isOver && R < low && G < low && B < low ? 1.0f : 0.0f;
            }
        }
    });
}

void hdrClippingMasksMulti(lbTile* const* exposures, int32_t count, lbTile* shadowsMask,
                           lbTile* highlightsMask, float shadowsThreshold,
                           float highlightsThreshold) {
    // A count outside the range leaves both masks as they were.
    if (count < 1 || count > kMaxExposures) {
        return;
    }
    guarded([&] {
        lbwrap::Rect r = intersectAll({shadowsMask, highlightsMask});
        for (int32_t k = 0; k < count; ++k) {
            r = lbwrap::intersectRects(r, exposures[k]->rect);
        }
        // Number of exposures looked at from each end, which must be ordered from dark to bright.
        // With 5 exposures these are 0 and 4; with 9 they are 0, 1 and 8, 7. A single exposure
        // serves both ends.
        const int32_t n = count <= 6 ? 1 : (count <= 11 ? 2 : 3);
        std::vector<std::unique_ptr<Exposure16>> dark, bright;
        for (int32_t k = 0; k < n; ++k) {
            dark.push_back(std::make_unique<Exposure16>(exposures[k]));
            bright.push_back(std::make_unique<Exposure16>(exposures[count - 1 - k]));
        }
        const FloatPlane shadows(shadowsMask, LB_LOCKMODE_WRITE);
        const FloatPlane highlights(highlightsMask, LB_LOCKMODE_WRITE);
        const uint16_t low = threshold16(shadowsThreshold), high = threshold16(highlightsThreshold);
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                bool brightClipped = false, darkClipped = false;
                // Highlights are sought in the dark exposures and shadows in the bright ones,
                // since what clips there is not recovered by the others. One hit among the n is
                // enough.
                for (int32_t k = 0; k < n; ++k) {
                    uint16_t R, G, B;
                    dark[size_t(k)]->at(x, y, R, G, B);
                    brightClipped |= R > high && G > high && B > high;
                    bright[size_t(k)]->at(x, y, R, G, B);
                    darkClipped |= R < low && G < low && B < low;
                }
                highlights.at(x, y) = brightClipped ? 1.0f : 0.0f;
                shadows.at(x, y) = !brightClipped && darkClipped ? 1.0f : 0.0f;
            }
        }
    });
}

// For each mask the filtering precedes expand, which replaces the 0 or 1 values it works on. The
// highlights mask is only expanded. A failed check throws, so the masks that follow are left
// unprocessed.
void hdrClippingMasksCleanup(int32_t shadowsRadius, int32_t highlightsRadius, int32_t underRadius,
                             int32_t overRadius, lbTile* shadowsMask, lbTile* highlightsMask,
                             lbTile* underMask, lbTile* overMask) {
    guarded([&] {
        lbwrap::check(hdrMaskMajority3x3(shadowsMask, nullptr, 1));
        lbwrap::check(hdrMaskErodeAlternate(shadowsMask, nullptr, 1, true));
        expand(shadowsMask, shadowsRadius);
        expand(highlightsMask, highlightsRadius);
        lbwrap::check(hdrMaskMajority3x3(underMask, nullptr, 1));
        lbwrap::check(hdrMaskErodeAlternate(underMask, nullptr, 2, true));
        expand(underMask, underRadius);
        lbwrap::check(hdrMaskMajority3x3(overMask, nullptr, 1));
        lbwrap::check(hdrMaskErodeCross(overMask, nullptr, 1));
        expand(overMask, overRadius);
    });
}

void hdrGhostMaskDetect(lbTile* exposure, int32_t exposureIndex, lbTile* reference,
                        int32_t referenceIndex, int32_t exposureCount, lbTile* clipInfo,
                        float /*underThreshold*/, float /*overThreshold*/, float exposureValue,
                        float referenceValue, float offsetXLeft, float offsetYLeft,
                        float offsetXRight, float offsetYRight, const hdrResponseCurves* curves,
                        float plateauBegin, float plateauEnd, lbTile* ghostMeasure) {
    // The tables are indexed directly by 16-bit samples and so need 65536 entries, the logarithms
    // need positive values, and channels 0 to 3 of clipInfo are read. If any of this fails,
    // ghostMeasure is not written.
    if (curves == nullptr || curves->length != 65536 || !std::isfinite(exposureValue) ||
        !(exposureValue > 0.0f) || !std::isfinite(referenceValue) || !(referenceValue > 0.0f) ||
        clipInfo == nullptr || lbGetChannelCount(clipInfo->channelDetails) < 4) {
        return;
    }
    guarded([&] {
        const lbRect r = intersectAll({exposure, reference, clipInfo, ghostMeasure});
        // Exposure difference in stops. For values 4 and 1, D is 2: a still point with curve
        // values 0.1 in the reference and 0.4 here gives about -2 + 2 = 0, while 0.1 in both gives
        // a difference of 2.
        const float D = hdrFastLog2(exposureValue) - hdrFastLog2(referenceValue);
        const float factor = exposureCount < 4 ? 0.67f : 1.0f;
        const int32_t i = exposureIndex, ref = referenceIndex;
        const Exposure16 e(exposure);
        const Exposure16 refExposure(reference);
        const FloatPlane clip(clipInfo, LB_LOCKMODE_READ);
        const FloatPlane out(ghostMeasure, LB_LOCKMODE_WRITE);
        const float* tables[3] = {curves->red, curves->green, curves->blue};
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                // Which clip channel counts depends on the side of the reference the exposure lies
                // on and on its half of the series. A skipped pixel keeps its earlier value, so
                // the caller has to initialise ghostMeasure.
                if ((i < ref && clip.at(x, y, 3) > 1e-6f) ||
                    (i > ref && clip.at(x, y, 2) > 1e-6f) ||
                    clip.at(x, y, i < exposureCount / 2 ? 1 : 0) > 1e-6f) {
                    continue;
                }
                uint16_t s[3], q[3];
                e.at(x, y, s[0], s[1], s[2]);
                refExposure.at(x, y, q[0], q[1], q[2]);
                float d = 0.0f;
                for (int c = 0; c < 3; ++c) {
                    const float a = tables[c][q[c]];
                    const float b = tables[c][s[c]];
                    // Zero curve values have no logarithm and are left out. The largest channel
                    // difference counts; if no channel is usable, d stays 0.
                    if (a != 0.0f && b != 0.0f) {
                        d = std::max(d, std::fabs(hdrFastLog2(a) - hdrFastLog2(b) + D));
                    }
                }
                // The weight follows the reference's brightness, not that of the exposure under
                // test. The mean is rounded to a whole sample value and then scaled to 0..1.
                const float m = std::floor((float(q[0]) + float(q[1]) + float(q[2])) / 3.0f + 0.5f);
                const float w =
                    hdrReciprocityWeight(m / 65535.0f, offsetXLeft, offsetYLeft, plateauBegin,
                                         plateauEnd, 1.0f, offsetXRight, offsetYRight);
                out.at(x, y) = w * d * factor;
            }
        }
    });
}

// Clearing a measure first makes the pixels that hdrGhostMaskDetect skips read 0.
lbError hdrMaskClear(lbTile* mask) {
    return lbFillTileFloat32(mask, 0.0f);
}

void hdrGhostMaskPostprocess(lbTile* clipInfo, int32_t expansionRadius, int32_t edgeBlurRadius,
                             lbTile* mask) {
    guarded([&] {
        const lbwrap::Rect r = intersectAll({clipInfo, mask});
        // The distances go to a tile of their own because the mask is changed only at some pixels.
        // The locks end with this block, before the mask is handed to the filters below.
        if (expansionRadius > 0 && !r.empty()) {
            const lbwrap::TilePtr distance = createMaskTile(r, 0.0f);
            hdrDistanceTransform(mask, expansionRadius, false, distance.get());
            const FloatPlane d(distance.get(), LB_LOCKMODE_READ);
            const FloatPlane clip(clipInfo, LB_LOCKMODE_READ);
            const FloatPlane m(mask, LB_LOCKMODE_WRITE);
            for (int32_t y = r.y; y < r.y + r.height; ++y) {
                for (int32_t x = r.x; x < r.x + r.width; ++x) {
                    // Clears the mask only where the distance is under the radius and all four
                    // clip channels are practically 0; pixels with clipping keep their value.
                    if (d.at(x, y) < float(expansionRadius) && clip.at(x, y, 0) < 1e-6f &&
                        clip.at(x, y, 1) < 1e-6f && clip.at(x, y, 2) < 1e-6f &&
                        clip.at(x, y, 3) < 1e-6f) {
                        m.at(x, y) = 0.0f;
                    }
                }
            }
        }
        // Dilating before eroding closes small gaps; the reverse order would remove small specks
        // instead. These steps also run when expansionRadius is 0.
        lbwrap::check(hdrMaskDilate3x3(mask, nullptr, 1));
        lbwrap::check(hdrMaskErodeCross(mask, nullptr, 1));
        // Ties the falloff to the radius: an edgeBlurRadius of 10 gives a sigma of about 2.42.
        const float sigma = float(edgeBlurRadius) * 0.8f * 0.3030303f;
        lbwrap::check(hdrMaskFeather(mask, nullptr, edgeBlurRadius, 1000, sigma, 1e-5, 1.91));
    });
}

}  // namespace lumo::kelda
