/*
 * Chains the tone-mapping steps into complete results and previews. A chain computes brightness
 * changes into a temporary tile, optionally passes them through the cross-scale transform, and
 * ends in a display image or an integer tile. The previews map a float tile through a value range
 * to 8 or 16 bits with one shared converter. Temporary tiles are freed when their scope ends, and
 * the first error code stops a chain and is returned. The gamma encoder and the two
 * brightness-average helpers stand apart from these chains.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapChains.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lbase/gradient/lbReconstruct.h"
#include "lbase/lbFill.h"
#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrBlendKernels.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrCrossScale.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"

namespace lumo::kelda {

namespace {

// Floor under the argument of the logarithm in gamma18, so a black sample of 0 still gives a
// finite logarithm.
constexpr float kTiny = 1.1754944e-38f;

// A library tile owned for a scope.
struct OwnedTile {
    // The destructor frees this pointer, so pass the struct by reference: a copy would free the
    // same tile twice. Call `create` only once per object, as a second tile would replace the
    // pointer to the first.
    lbTile* tile = nullptr;
    ~OwnedTile() {
        if (tile) {
            lbDestroyTile(tile);
        }
    }
    lbError create(const lbRect& r, lbChannelDetails details) {
        // Inputs that do not overlap end here with their own error code, and the destructor then
        // has nothing to free.
        if (lbIsEmptyRect(r)) {
            return LB_ERROR_EMPTY_REGION;
        }
        return lbCreateTile(&r, LB_SAMPLE_FLOAT32, details, LB_BITMAP_INTERLEAVED, &tile, 32);
    }
};

// Truncated and held in 0..top (NaN gives 0).
template <typename T>
inline T toInteger(float v, float top) {
    // The limits are tested before the cast because converting a float outside the integer type's
    // range is undefined. With a top of 255, 254.7 becomes 254 and 300 becomes 255.
    return v >= top ? T(top) : (v > 0.0f ? T(v) : T(0));
}

// R, G and B of every pixel of the intersection (one-channel sources: their channel three
// times) through f into an RGBA destination of samples D, alpha at `top`.
template <typename S, typename D, typename F>
lbError mapToRgba(lbTile* src, lbTile* dst, float top, F f) {
    const lbLockedTile in(src, LB_LOCKMODE_READ), out(dst, LB_LOCKMODE_WRITE);
    // Both locks are tested before any pixel is touched; the source's error is reported first.
    for (lbError e : {in.error(), out.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    const bool grey = lbGetChannelCount(src->channelDetails) < 3;
    const RgbOffsets so = grey ? RgbOffsets{0, 0, 0} : rgbOffsets(*src);
    const RgbOffsets dof = rgbOffsets(*dst);
    const int64_t from[3] = {so.r, so.g, so.b}, to[3] = {dof.r, dof.g, dof.b};
    // Alpha is written at the fourth channel position, so the callers must have made sure that the
    // destination has four channels.
    const int64_t alpha = int64_t(3) * dst->channelStride;
    lbRect r;
    lbIntersect2(&src->rect, &dst->rect, &r);
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            const uint8_t* s = in.pixel(x, y);
            uint8_t* d = out.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // Copying the bytes puts no alignment demand on the sample address.
                S v;
                std::memcpy(&v, s + from[c], sizeof v);
                const D w = toInteger<D>(f(v), top);
                std::memcpy(d + to[c], &w, sizeof w);
            }
            const D a = D(top);
            std::memcpy(d + alpha, &a, sizeof a);
        }
    }
    return LB_ERROR_NONE;
}

// Maps lo to 0 and hi to full scale, both given in the source's own units and put through `map`
// first. The destination type picks the scale, and mapToRgba clamps what falls outside.
template <typename Map>
lbError convertToInteger(lbTile* src, lbTile* dst, float lo, float hi, Map map) {
    if (src->sampleType != LB_SAMPLE_FLOAT32 || lbGetChannelCount(dst->channelDetails) != 4) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    const float mlo = map(lo), mhi = map(hi);
    auto shifted = [&](float v) { return map(v) - mlo; };
    if (dst->sampleType == LB_SAMPLE_UINT16) {
        // With a linear range of 0 to 4 the scale is 16384, so 1 becomes 16384 while 4 reaches
        // 65536 and is held at 65535.
        const float scale = 65536.0f / (mhi - mlo);
        return mapToRgba<float, uint16_t>(src, dst, 65535.0f,
                                          [&](float v) { return shifted(v) * scale; });
    }
    if (dst->sampleType == LB_SAMPLE_UINT8) {
        // Staying just under 256 gives the 256 codes nearly equal shares of the range under
        // truncation. A scale of 255 would leave code 255 to hi and above alone.
        const float scale = 255.99989f / (mhi - mlo);
        return mapToRgba<float, uint8_t>(src, dst, 255.0f,
                                         [&](float v) { return shifted(v) * scale; });
    }
    return LB_ERROR_UNSUPPORTED_FORMAT;
}

template <typename T>
lbError gamma18(lbTile* src, lbTile* dst, float toUnit, float top) {
    // Raises the sample to the power 1 / 1.8 by way of log2 and exp2. An 8-bit 64 is 0.251 of full
    // scale, which becomes about 0.464 and is stored as 118. A 0 is lifted to kTiny, and its tiny
    // result truncates back to 0.
    return mapToRgba<T, T>(src, dst, top, [&](T v) {
        const float unit = std::max(float(v) * toUnit, kTiny);
        return fastExp2(fastLog2(unit) * 0.5555556f) * top;
    });
}

lbRect intersectInputs(lbRect r, const hdrToneMapSources& in,
                       std::initializer_list<int32_t> slots) {
    // An empty slot does not narrow the rectangle, so optional inputs may be left out.
    for (int32_t k : slots) {
        if (in.slots[k]) {
            lbIntersect2(&r, &in.slots[k]->rect, &r);
        }
    }
    return r;
}

// The brightness changes over out's rectangle grown by the cross-scale border.
lbError brightnessOver(const lbRect& region, const hdrToneMapSources& in, const MIIRecord& mii,
                       const hdrToneMapParams& s, const hdrBlackAndWhitePoints& baw,
                       const lbRect& outRect, lbChannelDetails layout, float extent, OwnedTile& t) {
    // The border gives the cross-scale transform neighbours beyond the output's edge. With a
    // border of 8, a 100 x 80 output at (0, 0) asks for 116 x 96 from (-8, -8), which is then cut
    // to the region and to the inputs present.
    int32_t border = 0;
    lbRequiredBorder(&border, extent);
    lbRect grown{outRect.x - border, outRect.y - border, outRect.width + 2 * border,
                 outRect.height + 2 * border};
    lbIntersect2(&grown, &region, &grown);
    const lbRect r = intersectInputs(grown, in,
                                     {kToneMapUlf, kToneMapGauss, kToneMapLsc, kToneMapStructure,
                                      kToneMapSinter, kToneMapCp0, kToneMapCp1, kToneMapCp2});
    const lbError rc = t.create(r, layout);
    // The caller owns the tile through `t` even when the computation fails, so nothing needs
    // freeing here.
    return rc != LB_ERROR_NONE ? rc : computeBrightnessChanges(nullptr, in, mii, baw, s, t.tile);
}

}  // namespace

lbError convertLinearToInteger(lbTile* src, lbTile* dst, float lo, float hi) {
    return convertToInteger(src, dst, lo, hi, [](float v) { return v; });
}

// Spaces the codes evenly in log2: with lo 1 and hi 16, the value 4 lands about halfway. Both
// limits must be above 0 to have a logarithm.
lbError convertLog2ToInteger(lbTile* src, lbTile* dst, float lo, float hi) {
    return convertToInteger(src, dst, lo, hi, [](float v) { return fastLog2(v); });
}

// Source and destination must agree in sample type, as the encoder changes values but not depth.
// The source's alpha is not carried over: mapToRgba writes full scale instead.
lbError encodeGamma18(lbTile* src, const void*, lbTile* dst) {
    if (src->sampleType != dst->sampleType || lbGetChannelCount(src->channelDetails) != 4 ||
        lbGetChannelCount(dst->channelDetails) != 4) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (src->sampleType == LB_SAMPLE_UINT8) {
        return gamma18<uint8_t>(src, dst, 0.003921569f, 255.0f);
    }
    if (src->sampleType == LB_SAMPLE_UINT16) {
        return gamma18<uint16_t>(src, dst, 0.000015259022f, 65535.0f);
    }
    return LB_ERROR_UNSUPPORTED_FORMAT;
}

lbError brightnessCrossScaleChain(const lbRect& region, const hdrToneMapSources& in,
                                  const MIIRecord& mii, const hdrToneMapParams& s,
                                  const hdrBlackAndWhitePoints& baw, lbTile* out, double scale) {
    // The same extent must size the border and reflect the strength and scale that the transform
    // receives below, or the temporary tile would not match its reach.
    const float extent = crossScaleExtent(s.crossScale.crossScaleStrength, float(scale));
    // In the output's layout, so that the copy without cross-scale converts nothing.
    OwnedTile t;
    const lbError rc =
        brightnessOver(region, in, mii, s, baw, out->rect, out->channelDetails, extent, t);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    return crossScaleTransform(in.slots[kToneMapLum], t.tile, in.slots[kToneMapCp1], &mii, s, out,
                               scale);
}

// Runs from the HDR tile to the display image. The brightness tile has one channel here because it
// only feeds the next steps and is not itself the output.
lbError toneMapChain(lbTile* hdr, const hdrToneMapSources& in, const MIIRecord& mii,
                     const hdrToneMapParams& s, const hdrBlackAndWhitePoints& baw, lbTile* out,
                     double scale) {
    const float extent = crossScaleExtent(s.crossScale.crossScaleStrength, float(scale));
    OwnedTile t;
    lbError rc = brightnessOver(hdr->rect, in, mii, s, baw, out->rect, LB_CHANNELS_1, extent, t);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    // Without an extent the brightness tile goes straight to the display step and the second tile
    // is saved. The negated test sends NaN this way too.
    if (!(extent > 0.0f)) {
        return computeDisplay(hdr, t.tile, in, nullptr, baw, s, out);
    }
    // Only as large as the output, since the border serves the transform's input alone. It must be
    // a separate tile, as `t` is still being read while it is written.
    OwnedTile t2;
    rc = t2.create(out->rect, LB_CHANNELS_1);
    if (rc == LB_ERROR_NONE) {
        rc = crossScaleTransform(in.slots[kToneMapLum], t.tile, in.slots[kToneMapCp1], &mii, s,
                                 t2.tile, scale);
    }
    return rc != LB_ERROR_NONE ? rc : computeDisplay(hdr, t2.tile, in, nullptr, baw, s, out);
}

lbError brightnessPreview(const void*, const hdrToneMapSources& in, const MIIRecord& mii,
                          const hdrToneMapParams& s, const hdrBlackAndWhitePoints& baw,
                          lbTile* out) {
    // No border is added because no cross-scale step follows. Output pixels outside the inputs'
    // common rectangle keep their old content, as the converter writes only where the two tiles
    // meet.
    const lbRect r = intersectInputs(out->rect, in,
                                     {kToneMapLum, kToneMapGauss, kToneMapLsc, kToneMapStructure,
                                      kToneMapSinter, kToneMapUlf, kToneMapCp0});
    OwnedTile t;
    lbError rc = t.create(r, LB_CHANNELS_1);
    if (rc == LB_ERROR_NONE) {
        rc = computeBrightnessChanges(nullptr, in, mii, baw, s, t.tile);
    }
    return rc != LB_ERROR_NONE ? rc : convertLinearToInteger(t.tile, out, mii.minl, mii.maxl);
}

lbError detailPreview(const hdrToneMapSources& in, const MIIRecord& mii, const hdrToneMapParams& s,
                      lbTile* out) {
    lbTile* ulf = in.slots[kToneMapUlf];
    lbTile* gauss = in.slots[kToneMapGauss];
    lbTile* lsc = in.slots[kToneMapLsc];
    // These three inputs are mandatory here, because the loop below reads each of them at every
    // pixel.
    for (const lbTile* t : {ulf, gauss, lsc}) {
        if (!t) {
            return LB_ERROR_NULL_ARGUMENT;
        }
        if (!lbIsFloatPlane(t)) {
            return LB_ERROR_UNSUPPORTED_FORMAT;
        }
    }
    OwnedTile t;
    lbError rc = t.create(out->rect, LB_CHANNELS_1);
    if (rc == LB_ERROR_NONE) {
        // The loop fills only the part where the three inputs overlap. The rest stays 0, which the
        // symmetric range at the end shows as mid grey, 127 in 8 bits.
        rc = lbFillTileFloat32(t.tile, 0.0f);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    {
        // The inner scope ends these locks before the converter locks the temporary tile again for
        // reading.
        const lbLockedTile o(t.tile, LB_LOCKMODE_WRITE), u(ulf, LB_LOCKMODE_READ),
            g(gauss, LB_LOCKMODE_READ), l(lsc, LB_LOCKMODE_READ);
        for (lbError e : {o.error(), u.error(), g.error(), l.error()}) {
            if (e != LB_ERROR_NONE) {
                return e;
            }
        }
        const lbRect r = intersectInputs(out->rect, in, {kToneMapUlf, kToneMapGauss, kToneMapLsc});
        const float weight = s.ulfInfluence * 13.333333f;
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            for (int32_t x = r.x; x < r.x + r.width; ++x) {
                // The weighted ulf value plus the distance of the average from the local
                // reference, so the result is signed and 0 means no change.
                o.at(x, y) = u.at(x, y) * weight + mii.avg -
                             toneMapReference(g.at(x, y), l.at(x, y), s.lsc.weightReflum);
            }
        }
    }
    // Half the luminance range lies on each side of 0: minl -6 and maxl 4 show -5 to 5.
    const float a = (mii.maxl - mii.minl) * 0.5f;
    return convertLinearToInteger(t.tile, out, -a, a);
}

lbError luminancePreview(lbTile* src, const MIIRecord& mii, lbTile* out) {
    return convertLinearToInteger(src, out, mii.minl, mii.maxl);
}

// Same result with the arguments in another order; the untyped pointer is ignored.
lbError luminancePreview(const MIIRecord& mii, lbTile* src, const void*, lbTile* out) {
    return luminancePreview(src, mii, out);
}

lbError ulfPreview(lbTile* src, const MIIRecord& mii, const hdrToneMapParams& s, lbTile* out) {
    // Dividing by the weight detailPreview applies to ulf makes the raw tile appear with the
    // contrast it has there: an influence of 0.15 is a weight of 2 and halves the range. The small
    // addend keeps an influence of 0 from dividing by zero; the range is then so wide that
    // ordinary values come out mid grey.
    const float a = (mii.maxl - mii.minl) * 0.5f / (s.ulfInfluence * 13.333333f + 1.1920929e-7f);
    return convertLinearToInteger(src, out, -a, a);
}

// Picks the helper by sample depth; for other sample types `sum` is left untouched.
lbError sumBrightness(lbTile* image, double* sum) {
    if (image->sampleType == LB_SAMPLE_UINT8) {
        return addMeanBrightness8(image, sum);
    }
    if (image->sampleType == LB_SAMPLE_UINT16) {
        return addMeanBrightness16(image, sum);
    }
    return LB_ERROR_UNSUPPORTED_CONVERSION;
}

// The area is multiplied in double because 50000 x 50000 would overflow an int32. An empty size is
// refused and leaves the value as it was.
lbError divideByArea(int32_t w, int32_t h, double* value) {
    if (w <= 0 || h <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    *value /= double(w) * double(h);
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
