/*
 * Blends a stack of 16-bit exposures into float radiance, one output pixel at a time. All
 * arguments are checked before any tile is locked, and a guard object then holds the locks until
 * the function returns. For each pixel the loop over the exposures builds three weighted colour
 * sums and one shared weight sum, whose quotient is the result. Where that quotient is unusable,
 * the reference exposure alone supplies the pixel.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrMerge.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"

namespace lumo::kelda {

namespace {

// Tiles locked for the merge and unlocked on every way out.
class Locks {
public:
    // Only tiles whose lock succeeded are listed, so a return after a failed lock releases exactly
    // those taken before it.
    ~Locks() {
        for (lbTile* t : _locked) {
            lbUnlockTile(t);
        }
    }
    bool lock(lbTile* t, int32_t mode) {
        if (lbLockTile(t, mode) != LB_ERROR_NONE) {
            return false;
        }
        _locked.push_back(t);
        return true;
    }

private:
    std::vector<lbTile*> _locked;
};

// Map sample (x, y), clamped to the map's rectangle.
inline float mapAt(const lbTile& m, int32_t x, int32_t y) {
    // At the right and bottom edges the bilinear read asks for one sample past the map, and the
    // clamp repeats the edge sample. The map needs at least one pixel each way, since std::clamp
    // requires its low limit not to exceed its high one.
    x = std::clamp(x, m.rect.x, m.rect.x + m.rect.width - 1);
    y = std::clamp(y, m.rect.y, m.rect.y + m.rect.height - 1);
    return *reinterpret_cast<const float*>(m.data + lbPixelOffset(m, x, y));
}

}  // namespace

lbError hdrMergeExposures(const float* factors, int32_t count, int32_t referencePosition,
                          const hdrWeightCurveSet* weightCurves, lbTile* const* exposures,
                          lbTile* const* weightMaps, const hdrResponseCurves* curves,
                          hdrSize imageSize, hdrSize mapSize, lbTile* output) {
    // The table lengths matter because raw 16-bit samples index the response tables directly,
    // without a range check in the loop. The arrays `factors`, `exposures` and `weightMaps` are
    // not tested and must hold `count` entries.
    if (count < 1 || count > kMaxExposures || referencePosition < 0 || referencePosition >= count ||
        weightCurves == nullptr || weightCurves->count < count || curves == nullptr ||
        curves->length != 65536 || output == nullptr || imageSize.width < 1 ||
        imageSize.height < 1 || mapSize.width < 1 || mapSize.height < 1 ||
        output->sampleType != LB_SAMPLE_FLOAT32 || lbGetChannelCount(output->channelDetails) < 3) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    for (int32_t k = 0; k < count; ++k) {
        const lbTile* e = exposures[k];
        const lbTile* m = weightMaps[k];
        // Written as a negated comparison, the factor test also refuses NaN. Exposures must cover
        // the output because the pixel loop reads them without clamping.
        if (!std::isfinite(factors[k]) || !(factors[k] > 0.0f) ||
            weightCurves->curves[k]->count != 65536 || e == nullptr || m == nullptr ||
            e->sampleType != LB_SAMPLE_UINT16 || lbGetChannelCount(e->channelDetails) < 3 ||
            !rectCovers(e->rect, output->rect) || m->sampleType != LB_SAMPLE_FLOAT32 ||
            m->rect.width < 1 || m->rect.height < 1) {
            return LB_ERROR_INVALID_ARGUMENT;
        }
    }
    Locks locks;
    for (int32_t k = 0; k < count; ++k) {
        if (!locks.lock(exposures[k], LB_LOCKMODE_READ) ||
            !locks.lock(weightMaps[k], LB_LOCKMODE_READ)) {
            return LB_ERROR_LOCK_FAILED;
        }
    }
    if (!locks.lock(output, LB_LOCKMODE_WRITE)) {
        return LB_ERROR_LOCK_FAILED;
    }
    // Scales from image pixels to map samples. For an image 4000 wide and a map 1000 wide, x = 10
    // lands at 2.5, halfway between samples 2 and 3.
    const float sx = float(mapSize.width) / float(imageSize.width);
    const float sy = float(mapSize.height) / float(imageSize.height);
    std::vector<float> q(static_cast<size_t>(count));
    std::vector<RgbOffsets> offsets(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        // The least-squares radiance is the sum of w * factor * value over the sum of w * factor *
        // factor. Values 0.1 and 0.4 at factors 1 and 4 with equal weights give (0.1 + 1.6) / 17 =
        // 0.1.
        q[size_t(k)] = factors[k] * factors[k];
        // Kept per exposure, so the tiles of a stack may differ in channel order.
        offsets[size_t(k)] = rgbOffsets(*exposures[k]);
    }
    const RgbOffsets out = rgbOffsets(*output);
    const float* red = curves->red;
    const float* green = curves->green;
    const float* blue = curves->blue;
    const lbRect& rect = output->rect;
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        const float fyPos = float(y) * sy;
        const auto iy = int32_t(fyPos);
        const float fy = fyPos - float(iy);
        uint8_t* outRow = output->data + lbPixelOffset(*output, rect.x, y);
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            const float fxPos = float(x) * sx;
            const auto ix = int32_t(fxPos);
            const float fx = fxPos - float(ix);
            double sr = 0.0, sg = 0.0, sb = 0.0, sw = 0.0;
            for (int32_t k = 0; k < count; ++k) {
                const lbTile& e = *exposures[k];
                const uint8_t* p = e.data + lbPixelOffset(e, x, y);
                const RgbOffsets& o = offsets[size_t(k)];
                const uint16_t r = *reinterpret_cast<const uint16_t*>(p + o.r);
                const uint16_t g = *reinterpret_cast<const uint16_t*>(p + o.g);
                const uint16_t b = *reinterpret_cast<const uint16_t*>(p + o.b);
                const lbTile& map = *weightMaps[k];
                // Blends vertically by fy in the two neighbouring columns, then horizontally by
                // fx.
                const float m =
                    (mapAt(map, ix, iy + 1) * fy + mapAt(map, ix, iy) * (1.0f - fy)) * (1.0f - fx) +
                    (mapAt(map, ix + 1, iy + 1) * fy + mapAt(map, ix + 1, iy) * (1.0f - fy)) * fx;
                // The mean of the three raw samples picks one weight for the whole pixel, so red,
                // green and blue share the same denominator. The mean is at most 65535, the last
                // entry of the curve.
                const float w = m * weightCurves->curves[k]->values[(int32_t(r) + g + b) / 3];
                const float t = factors[k] * w;
                sr += double(red[r] * t);
                sg += double(green[g] * t);
                sb += double(blue[b] * t);
                sw += double(w * q[size_t(k)]);
                // The negated test also catches NaN, which would otherwise stay in the sum through
                // the remaining exposures. The colour sums are not reset, so a NaN in them is left
                // for the finite test below.
                if (!(sw > 0.0)) {
                    sw = 0.0;
                }
            }
            float* o = reinterpret_cast<float*>(outRow + int64_t(x - rect.x) * output->pixelStride);
            float* oR = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(o) + out.r);
            float* oG = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(o) + out.g);
            float* oB = reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(o) + out.b);
            // One addition tests all three colours, as an infinity or NaN in any of them makes the
            // total non-finite.
            if (sw > 0.0 && std::isfinite(sr + sg + sb)) {
                const double inv = 1.0 / sw;
                *oR = float(sr * inv);
                *oG = float(sg * inv);
                *oB = float(sb * inv);
            } else {
                // No exposure is trusted here: the reference exposure's own estimate.
                const lbTile& e = *exposures[referencePosition];
                const uint8_t* p = e.data + lbPixelOffset(e, x, y);
                const RgbOffsets& c = offsets[size_t(referencePosition)];
                // The checks above guarantee a factor above 0. A linear value of 0.8 at factor 4
                // becomes a radiance of 0.2, the same scale as the merged pixels.
                const float inv = 1.0f / factors[referencePosition];
                *oR = red[*reinterpret_cast<const uint16_t*>(p + c.r)] * inv;
                *oG = green[*reinterpret_cast<const uint16_t*>(p + c.g)] * inv;
                *oB = blue[*reinterpret_cast<const uint16_t*>(p + c.b)] * inv;
            }
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
