/*
 * Runs creative and output sharpening over a region by converting the source to float YCbCr,
 * filtering it and converting the result into the destination. Where a filter reads a margin, the
 * rectangles are first worked out backwards from the destination and cut to the source image. One
 * error code travels through a chain of steps that run only while it is LB_ERROR_NONE, so a driver
 * with a DriverTiles can end in a single finish on success and failure alike. The _ycbcr functions
 * work on converted tiles and are called by the image-level drivers.
 */
#include "plugin/keswick/engine/ksw3Drivers.h"

#include <cmath>

#include "plugin/keswick/engine/ksw3CreativeSharpening.h"
#include "plugin/keswick/engine/ksw3DriverTiles.h"
#include "plugin/keswick/engine/ksw3OutputSharpening.h"
#include "plugin/keswick/engine/ksw3SelectiveBlending.h"
#include "plugin/keswick/tile/kswCopy.h"

namespace keswick {
namespace {

// Types under which the cache files the tiles. They must differ, since a blur and a creative
// result can share one rectangle and scale.
enum { kCreativeResult = 1, kEdgePreservingBlur = 2, kLocalContrast = 3 };

lbRect intersected(const lbRect& a, const lbRect& b) {
    lbRect r;
    lbIntersect2(&a, &b, &r);
    return r;
}

}  // namespace

// A display at a master strength of 0.8 gives 0.6, an inkjet 0.72; a type not listed keeps the
// master strength as it is.
double ksw3_osDeviceStrength(uint32_t deviceType, double masterStrength) {
    switch (deviceType) {
        case ksw3_osDisplay:
            return masterStrength * 0.75;
        case ksw3_osInkjet:
            return masterStrength * 0.9;
        case ksw3_osContinuousTone:
        case ksw3_osHybridDevice:
            return masterStrength * 0.85;
        case ksw3_osHalftone:
            return masterStrength * 0.8;
        default:
            return masterStrength;
    }
}

bool csIsShowInking(const ksw3_CSParams* cs) {
    // A pointCount above ksw3_maxPoints is cut to that limit.
    for (int i = 0; i < cs->pointCount && i < ksw3_maxPoints; ++i) {
        if (cs->points[i].inking) {
            return true;
        }
    }
    return false;
}

// Builds the intermediate images that the parameters ask for, then blends them in one step. Images
// that are not needed stay null and are passed to ksw3_csPerformBlending that way.
lbError applyFilterCS_ycbcr(TileCache* cache, const ksw3_CSParams* cs, const ksw3_CSLSCParams* lsc,
                            const lbTile* source, double scale, lbTile* result) {
    DriverTiles tiles(cache);
    const lbRect& r = result->rect;
    lbTile *fmask = nullptr, *vblur = nullptr, *epblur = nullptr, *lscImage = nullptr,
           *highPass = nullptr, *bmask = nullptr;
    lbRect fmaskRect;
    float maxRadius = 0.0f;
    int need = 0;
    lbError error = ksw3_csGetRequiredFMaskRect(cs, &r, &fmaskRect, scale);
    if (error == LB_ERROR_NONE) {
        error = tiles.create(fmaskRect, LB_CHANNELS_2, LB_BITMAP_INTERLEAVED, &fmask);
    }
    if (error == LB_ERROR_NONE) {
        // Sets maxRadius, which the V blur below reads along with the mask, so the mask has to be
        // filled first.
        error = ksw3_csFillFMask(cs, source, fmask, &maxRadius, scale);
    }
    // The tests short-circuit, so need is looked at only after the call that sets it has
    // succeeded.
    if (error == LB_ERROR_NONE && (error = ksw3_csNeedVBlurImage(cs, &need)) == 0 && need) {
        error = tiles.create(r, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &vblur);
        if (error == LB_ERROR_NONE) {
            error = ksw3_csFillVBlurImage(cs, source, fmask, vblur, scale, maxRadius);
        }
    }
    if (error == LB_ERROR_NONE && (error = ksw3_csNeedEPBlurImage(cs, &need)) == 0 && need) {
        epblur = tiles.lookUp(kEdgePreservingBlur, r, scale);
        if (!epblur) {
            error = tiles.create(r, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &epblur);
            if (error == LB_ERROR_NONE) {
                error = ksw3_csFillEPBlurImage(cs, source, epblur, scale);
            }
            // Only a completely filled tile is offered. From then on other bands can read it from
            // the cache, so it must not be written again.
            if (error == LB_ERROR_NONE) {
                tiles.offer(kEdgePreservingBlur, r, scale, epblur, nullptr);
            }
        }
    }
    // Takes the same lookup, fill and offer path as the blur, but with one grey channel and
    // computed from lsc.
    if (error == LB_ERROR_NONE && (error = ksw3_csNeedLSCImage(cs, &need)) == 0 && need) {
        lscImage = tiles.lookUp(kLocalContrast, r, scale);
        if (!lscImage) {
            error = tiles.create(r, LB_CHANNELS_GREY, LB_BITMAP_INTERLEAVED, &lscImage);
            if (error == LB_ERROR_NONE) {
                error = ksw3_csFillLSCImage(lsc, source, lscImage, scale);
            }
            if (error == LB_ERROR_NONE) {
                tiles.offer(kLocalContrast, r, scale, lscImage, nullptr);
            }
        }
    }
    if (error == LB_ERROR_NONE && (error = ksw3_csNeedHighPassImage(cs, &need)) == 0 && need) {
        error = tiles.create(r, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &highPass);
        if (error == LB_ERROR_NONE) {
            error = ksw3_csFillHighPassImage(source, highPass, scale);
        }
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.create(r, LB_CHANNELS_2, LB_BITMAP_INTERLEAVED, &bmask);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_csFillBMask(cs, source, bmask, scale);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_csPerformBlending(cs, fmask, vblur, epblur, bmask, lscImage, scale, highPass,
                                       source, result);
    }
    return tiles.finish(error);
}

// Sharpens the whole result first; a selection then mixes the sharpened pixels with the source
// through a mask. Without colour ranges or control points the function returns after the filter,
// and the sharpening applies everywhere.
lbError applyFilterOS_ycbcr(const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                            const ksw3_UIParams* ui, double masterStrength, const lbTile* source,
                            double scale, lbTile* result) {
    double radius, strength, piRadius, piStrength;
    lbError error = ksw3_osGetRadiusAndStrength(os, histogram, &radius, &strength);
    if (error == LB_ERROR_NONE) {
        error = ksw3_osGetPIRadiusAndStrength(os, &piRadius, &piStrength);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_osFilter(source, result, radius, strength, piRadius, piStrength, scale);
    }
    if (error != LB_ERROR_NONE || (ui->selectionType != ksw3_selectColourRanges &&
                                   ui->selectionType != ksw3_selectControlPoints)) {
        return error;
    }
    lbTile* mask = nullptr;
    error = ksw3_createBlendingMask(&result->rect, &mask);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Both kinds of mask take the strength scaled for the device: an inkjet at 0.5 gives 0.45.
    const float g = (float)ksw3_osDeviceStrength(os->deviceType, masterStrength);
    error = ui->selectionType == ksw3_selectColourRanges
                ? ksw3_initializeBlendingMaskMatrix(source, ui, mask, g)
                : ksw3_initializeBlendingMaskVelm(source, os->imageWidth, os->imageHeight, ui, mask,
                                                  (float)scale, g);
    if (error == LB_ERROR_NONE) {
        // The result is both the sharpened input and the output, so the blend is done in place.
        error = ksw3_performBlending(source, result, mask, result);
    }
    // No DriverTiles owns the mask, so it has to be destroyed here, after a failed step as well.
    const lbError destroyed = lbDestroyTile(mask);
    return error != LB_ERROR_NONE ? error : destroyed;
}

lbError applyFilterOS(const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                      const ksw3_UIParams* ui, double masterStrength, const lbImage* source,
                      double scale, lbImage* destination) {
    DriverTiles tiles(nullptr);
    const lbRect target = imageRect(destination);
    lbRect needed;
    lbError error = ksw3_osGetRequiredRect4Filter(os, &target, &needed, scale);
    lbTile *working = nullptr, *black = nullptr, *result = nullptr;
    if (error == LB_ERROR_NONE) {
        // Near the image edge the margin can reach beyond the source, hence the cut to the
        // source's rectangle.
        error = convertIn(source, intersected(needed, imageRect(source)), LB_BITMAP_INTERLEAVED,
                          &tiles, &working, &black);
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.create(target, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &result);
    }
    if (error == LB_ERROR_NONE) {
        error = applyFilterOS_ycbcr(os, histogram, ui, masterStrength, working, scale, result);
    }
    if (error == LB_ERROR_NONE) {
        // Nothing reads the working tile from here on, and giving it back before the conversion
        // lowers the memory in use. The black tile has to stay, as convertOut needs it for CMYK.
        error = tiles.destroy(working);
    }
    if (error == LB_ERROR_NONE) {
        error = convertOut(result, black, source, destination);
    }
    return tiles.finish(error);
}

lbError applyFilterCOS(TileCache* cache, const ksw3_CSParams* cs, const ksw3_CSLSCParams* lsc,
                       const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                       const ksw3_UIParams* ui, double masterStrength, double scale,
                       const lbImage* source, lbImage* destination) {
    int need = 0;
    lbError error = ksw3_csNeedCSImage(cs, &need);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // Without a creative part the plain output driver does the work, and the cache is not touched.
    if (!need) {
        return applyFilterOS(os, histogram, ui, masterStrength, source, scale, destination);
    }
    DriverTiles tiles(cache);
    // Read before any pixel is converted, so that the later offer carries the revision the work
    // started from.
    const uint32_t revision = tiles.revision();
    const lbRect target = imageRect(destination), sourceRect = imageRect(source);
    lbRect osRect, csRect;
    // The rectangles grow backwards from the target: osRect is what output sharpening reads, and
    // csRect is what the creative filter reads to fill osRect.
    error = ksw3_osGetRequiredRect4Filter(os, &target, &osRect, scale);
    if (error == LB_ERROR_NONE) {
        error = ksw3_csGetRequiredRect4Filter(cs, &osRect, &csRect, scale);
    }
    osRect = intersected(osRect, sourceRect);
    csRect = intersected(csRect, sourceRect);
    lbTile *working = nullptr, *black = nullptr, *result = nullptr, *creative = nullptr;
    if (error == LB_ERROR_NONE) {
        // Runs even when the lookup below finds the creative result; for CMYK the black tile must
        // come from here in either case.
        error = convertIn(source, csRect, LB_BITMAP_PLANAR, &tiles, &working, &black);
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.create(target, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &result);
    }
    if (error == LB_ERROR_NONE) {
        creative = tiles.lookUp(kCreativeResult, osRect, scale);
        if (!creative) {
            error = tiles.create(osRect, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &creative);
            if (error == LB_ERROR_NONE) {
                // This call has a DriverTiles of its own and releases its cache tiles before it
                // returns. It locks cacheMutex itself, so the mutex must not be held around it.
                error = applyFilterCS_ycbcr(cache, cs, lsc, working, scale, creative);
            }
            if (error == LB_ERROR_NONE) {
                tiles.offer(kCreativeResult, osRect, scale, creative, &revision);
            }
        }
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.destroy(working);
    }
    if (error == LB_ERROR_NONE) {
        // Output sharpening runs only for a debug value within 0.02 of 0.5: 0.51 runs it, while
        // 0.6 copies the creative result as it is.
        error =
            std::fabs(cs->debug - 0.5f) < 0.02f
                ? applyFilterOS_ycbcr(os, histogram, ui, masterStrength, creative, scale, result)
                : lbCopyTile2Tile(creative, nullptr, 0, 0, result);
    }
    if (error == LB_ERROR_NONE) {
        error = convertOut(result, black, source, destination);
    }
    return tiles.finish(error);
}

// The finished result is neither looked up nor offered here; the cache is passed on for the
// intermediate images alone. The UI parameters are not used.
lbError applyFilterCS(TileCache* cache, const ksw3_CSParams* cs, const ksw3_UIParams*,
                      const ksw3_CSLSCParams* lsc, const lbImage* source, double scale,
                      lbImage* destination) {
    DriverTiles tiles(nullptr);
    const bool inking = csIsShowInking(cs);
    const lbRect target = imageRect(destination);
    lbRect needed;
    lbError error = ksw3_csGetRequiredRect4Filter(cs, &target, &needed, scale);
    lbTile *working = nullptr, *black = nullptr, *result = nullptr;
    if (error == LB_ERROR_NONE) {
        error = convertIn(source, intersected(needed, imageRect(source)), LB_BITMAP_PLANAR, &tiles,
                          &working, &black);
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.create(target, LB_CHANNELS_YCBCR, LB_BITMAP_INTERLEAVED, &result);
    }
    if (error == LB_ERROR_NONE) {
        error = inking ? ksw3_csFilterInking(cs, working, result, scale)
                       : applyFilterCS_ycbcr(cache, cs, lsc, working, scale, result);
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.destroy(working);
    }
    if (error == LB_ERROR_NONE) {
        error = convertOut(result, black, source, destination);
    }
    return tiles.finish(error);
}

// No margin is requested and the filter writes over its own input, so one tile over the
// destination's rectangle serves as source and result.
lbError applyFilterCOSInking(const ksw3_CSParams* cs, const lbImage* source, double scale,
                             lbImage* destination) {
    DriverTiles tiles(nullptr);
    lbTile *working = nullptr, *black = nullptr;
    lbError error =
        convertIn(source, imageRect(destination), LB_BITMAP_PLANAR, &tiles, &working, &black);
    if (error == LB_ERROR_NONE) {
        error = ksw3_csFilterInking(cs, working, working, scale);
    }
    if (error == LB_ERROR_NONE) {
        error = convertOut(working, black, source, destination);
    }
    return tiles.finish(error);
}

}  // namespace keswick
