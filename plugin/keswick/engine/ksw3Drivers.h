// The engine's entry points for one region of an image: convert the source (covering the
// region and the margins its filters need) into working YCbCr tiles, run the kernels in
// their fixed order, keep what is worth keeping in the tile cache (at full resolution
// only), convert the result back into the destination and give back every tile made.
// COS: creative then output sharpening; CS: creative alone; OS: output alone.
// 50 for an image layout other than grey, RGB, BGR, Lab or CMYK; otherwise the first
// failing step's code; a clean-up failure is reported only when nothing failed before.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3DRIVERS_H
#define PLUGIN_KESWICK_ENGINE_KSW3DRIVERS_H

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

lbError applyFilterCOS(TileCache* cache, const ksw3_CSParams* cs, const ksw3_CSLSCParams* lsc,
                       const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                       const ksw3_UIParams* ui, double masterStrength, double scale,
                       const lbImage* source, lbImage* destination);
lbError applyFilterCS_ycbcr(TileCache* cache, const ksw3_CSParams* cs, const ksw3_CSLSCParams* lsc,
                            const lbTile* source, double scale, lbTile* result);
lbError applyFilterCS(TileCache* cache, const ksw3_CSParams* cs, const ksw3_UIParams* ui,
                      const ksw3_CSLSCParams* lsc, const lbImage* source, double scale,
                      lbImage* destination);
lbError applyFilterOS_ycbcr(const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                            const ksw3_UIParams* ui, double masterStrength, const lbTile* source,
                            double scale, lbTile* result);
lbError applyFilterOS(const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                      const ksw3_UIParams* ui, double masterStrength, const lbImage* source,
                      double scale, lbImage* destination);
// The control points' selection shown as grey; the cache is not used.
lbError applyFilterCOSInking(const ksw3_CSParams* cs, const lbImage* source, double scale,
                             lbImage* destination);
// Whether one of the first `pointCount` control points has its inking flag set.
bool csIsShowInking(const ksw3_CSParams* cs);

// The selection shown instead of the result, over the overlap of destination and source:
// as a red overlay or as a grey mask. 513 for a selection of neither colour ranges nor
// control points (the destination untouched). The master strength is used unscaled.
lbError applyFilterCOSOverlay(const ksw3_OSParams* os, const ksw3_UIParams* ui,
                              float masterStrength, const lbImage* source, double scale,
                              lbImage* destination);
lbError applyFilterCOSMask(const ksw3_OSParams* os, const ksw3_UIParams* ui, float masterStrength,
                           const lbImage* source, double scale, lbImage* destination);
lbError applyFilterRPSOverlay(const ksw3_RPSParams* rps, const ksw3_UIParams* ui,
                              float masterStrength, const lbImage* source, double scale,
                              lbImage* destination);
lbError applyFilterRPSMask(const ksw3_RPSParams* rps, const ksw3_UIParams* ui, float masterStrength,
                           const lbImage* source, double scale, lbImage* destination);
// Raw pre-sharpening of a region, blended through the selection when there is one.
lbError applyFilterRPS(const ksw3_RPSParams* rps, const ksw3_UIParams* ui, float masterStrength,
                       const lbImage* source, double scale, lbImage* destination);
// The output-sharpening mask itself, converted into the destination's format.
lbError applyFilterOS_inking(const ksw3_OSParams* os, const ksw3_OSHistogram* histogram,
                             const ksw3_UIParams* ui, double masterStrength, const lbTile* source,
                             double scale, lbImage* destination);

// The master strength of the selective mask for a device.
double ksw3_osDeviceStrength(uint32_t deviceType, double masterStrength);

}  // namespace keswick

#endif
