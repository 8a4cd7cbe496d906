// The selection displays and the raw pre-sharpening driver.
#include "plugin/keswick/engine/ksw3DriverTiles.h"
#include "plugin/keswick/engine/ksw3Drivers.h"
#include "plugin/keswick/engine/ksw3RawPresharpening.h"
#include "plugin/keswick/engine/ksw3SelectiveBlending.h"
#include "plugin/keswick/tile/kswCopy.h"

namespace keswick {
namespace {

// Only these two types lead to a mask; ksw3_selectNone or an unknown value counts as no selection.
bool selects(const ksw3_UIParams* ui) {
    return ui->selectionType == ksw3_selectColourRanges ||
           ui->selectionType == ksw3_selectControlPoints;
}

// The mask of the selection over `rect` from the working tile's colours.
lbError selectionMask(const lbTile* working, int width, int height, const ksw3_UIParams* ui,
                      double scale, float strength, const lbRect& rect, DriverTiles* tiles,
                      lbTile** mask) {
    // Width, height and scale reach only the control-point branch, because a colour range has no
    // position. Other types fall to the colour branch, which refuses whatever is not a colour
    // range, so callers test selects() first.
    lbError error = tiles->create(rect, LB_CHANNELS_1, LB_BITMAP_PLANAR, mask);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return ui->selectionType == ksw3_selectControlPoints
               ? ksw3_initializeBlendingMaskVelm(working, width, height, ui, *mask, (float)scale,
                                                 strength)
               : ksw3_initializeBlendingMaskMatrix(working, ui, *mask, strength);
}

// The working tile serves twice: its colours decide the mask, and then the picture is drawn over
// them. The mask must therefore be complete before either show function runs.
lbError showSelection(int width, int height, const ksw3_UIParams* ui, float strength,
                      const lbImage* source, double scale, lbImage* destination, bool overlay) {
    DriverTiles tiles(nullptr);
    lbRect rect;
    const lbRect target = imageRect(destination), from = imageRect(source);
    // Only the overlap of source and destination is converted, masked and drawn.
    lbIntersect2(&target, &from, &rect);
    lbTile *working = nullptr, *black = nullptr, *mask = nullptr;
    lbError error = convertIn(source, rect, LB_BITMAP_PLANAR, &tiles, &working, &black);
    // The selection is tested after the conversion, so a conversion error is the one reported when
    // both would fail.
    if (error == LB_ERROR_NONE && !selects(ui)) {
        error = LB_ERROR_INVALID_PARAMETER;
    }
    if (error == LB_ERROR_NONE) {
        error = selectionMask(working, width, height, ui, scale, strength, rect, &tiles, &mask);
    }
    if (error == LB_ERROR_NONE) {
        // The overlay reads and writes the same tile, which ksw3_showOverlay allows. The plain
        // mask view overwrites all three channels and needs no source colour.
        error = overlay ? ksw3_showOverlay(working, mask, working) : ksw3_showMask(mask, working);
    }
    if (error == LB_ERROR_NONE) {
        // Nothing reads the mask once it is drawn, so it is given back before the conversion out.
        error = tiles.destroy(mask);
    }
    // A destination the result cannot be written into is reported, not passed off as done.
    if (error == LB_ERROR_NONE) {
        error = convertOut(working, black, source, destination);
    }
    return tiles.finish(error);
}

}  // namespace

// Of the sharpening record only the image size is used, to place the control points; the display
// shows the selection and sharpens nothing. The three display functions below differ from this one
// only in the record and the overlay flag.
lbError applyFilterCOSOverlay(const ksw3_OSParams* os, const ksw3_UIParams* ui,
                              float masterStrength, const lbImage* source, double scale,
                              lbImage* destination) {
    return showSelection(os->imageWidth, os->imageHeight, ui, masterStrength, source, scale,
                         destination, true);
}

lbError applyFilterCOSMask(const ksw3_OSParams* os, const ksw3_UIParams* ui, float masterStrength,
                           const lbImage* source, double scale, lbImage* destination) {
    return showSelection(os->imageWidth, os->imageHeight, ui, masterStrength, source, scale,
                         destination, false);
}

lbError applyFilterRPSOverlay(const ksw3_RPSParams* rps, const ksw3_UIParams* ui,
                              float masterStrength, const lbImage* source, double scale,
                              lbImage* destination) {
    return showSelection(rps->imageWidth, rps->imageHeight, ui, masterStrength, source, scale,
                         destination, true);
}

lbError applyFilterRPSMask(const ksw3_RPSParams* rps, const ksw3_UIParams* ui, float masterStrength,
                           const lbImage* source, double scale, lbImage* destination) {
    return showSelection(rps->imageWidth, rps->imageHeight, ui, masterStrength, source, scale,
                         destination, false);
}

// Two tiles are kept apart: `working` holds the unsharpened pixels with a border for the blur,
// `result` the sharpened ones over the destination's rectangle. The blend at the end needs both,
// so the filter must not write into `working`.
lbError applyFilterRPS(const ksw3_RPSParams* rps, const ksw3_UIParams* ui, float masterStrength,
                       const lbImage* source, double scale, lbImage* destination) {
    DriverTiles tiles(nullptr);
    const double radius = ksw3_rpsGetEdgeMaskBlurringRadius();
    const lbRect target = imageRect(destination), from = imageRect(source);
    lbRect needed;
    lbError error = ksw3_rpsGetRequiredRect4Filter(rps, &target, &needed, scale);
    // The grown rectangle can reach past the image edge, where there are no pixels to convert, so
    // it is cut back to the source.
    lbIntersect2(&needed, &from, &needed);
    lbTile *working = nullptr, *black = nullptr, *edges = nullptr, *result = nullptr,
           *mask = nullptr;
    if (error == LB_ERROR_NONE) {
        error = convertIn(source, needed, LB_BITMAP_PLANAR, &tiles, &working, &black);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_createEdgeMask(&target, &edges);
        if (error == LB_ERROR_NONE) {
            // This tile was not made by `tiles`, so it is handed over before the fill; a failing
            // fill then still leaves it with an owner.
            tiles.own(edges);
            error = ksw3_fillEdgeMask(working, edges, scale, radius);
        }
    }
    if (error == LB_ERROR_NONE) {
        error = tiles.create(target, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &result);
    }
    if (error == LB_ERROR_NONE) {
        error = ksw3_rpsFilter(rps, edges, working, result, scale);
    }
    // Without a selection the result goes out at full effect and masterStrength has no influence.
    // With one, masterStrength sets the background level of the mask.
    if (error == LB_ERROR_NONE && selects(ui)) {
        error = selectionMask(working, rps->imageWidth, rps->imageHeight, ui, scale, masterStrength,
                              target, &tiles, &mask);
        if (error == LB_ERROR_NONE) {
            // `result` is both the sharpened input and the destination, which ksw3_performBlending
            // permits.
            error = ksw3_performBlending(working, result, mask, result);
        }
    }
    if (error == LB_ERROR_NONE) {
        error = convertOut(result, black, source, destination);
    }
    return tiles.finish(error);
}

// Writes the selection mask itself to the destination, not sharpened pixels. The source is already
// a float working tile, so no conversion in is needed, and the histogram is not used.
lbError applyFilterOS_inking(const ksw3_OSParams* os, const ksw3_OSHistogram*,
                             const ksw3_UIParams* ui, double masterStrength, const lbTile* source,
                             double scale, lbImage* destination) {
    if (!selects(ui)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    DriverTiles tiles(nullptr);
    lbTile* mask = nullptr;
    lbError error = selectionMask(source, os->imageWidth, os->imageHeight, ui, scale,
                                  (float)masterStrength, imageRect(destination), &tiles, &mask);
    if (error == LB_ERROR_NONE) {
        lbImage* image = nullptr;
        error = keswick::lbCreateImage4Tile(mask, &image);
        if (error == LB_ERROR_NONE) {
            error = keswick::lbCopyImage2Image(image, nullptr, 0, 0, destination);
            // The temporary image is released whether or not the copy succeeded; the mask tile
            // stays with `tiles`.
            lbDestroyImage(image);
        }
    }
    return tiles.finish(error);
}

}  // namespace keswick
