// Selective output and raw pre-sharpening: a blending mask from colour ranges or control
// points over a global strength, the mix of the unsharpened and the sharpened working
// tile through it, and the mask shown as grey or as a red overlay. A mask of 1 is the full
// sharpened result, 0 the unsharpened image; values beyond extrapolate.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3SELECTIVEBLENDING_H
#define PLUGIN_KESWICK_ENGINE_KSW3SELECTIVEBLENDING_H

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

// A planar float one-channel tile over `rect`.
lbError ksw3_createBlendingMask(const lbRect* rect, lbTile** out);
// By colour alone: (9100 g + sum of w x 2 opacity) / (4550 + sum of w). 33 for a source
// that is not float, 513 for a selection that is not of colour ranges or a negative count.
lbError ksw3_initializeBlendingMaskMatrix(const lbTile* source, const ksw3_UIParams* ui,
                                          lbTile* mask, float strength);
// By colour and position on a W x H image filtered at `scale`.
lbError ksw3_initializeBlendingMaskVelm(const lbTile* source, int width, int height,
                                        const ksw3_UIParams* ui, lbTile* mask, float scale,
                                        float strength);
// o + (f - o) x mask per channel, limited to 0 .. 1; the destination may be `sharpened`.
lbError ksw3_performBlending(const lbTile* unsharpened, const lbTile* sharpened, const lbTile* mask,
                             lbTile* destination);
lbError ksw3_showMask(const lbTile* mask, lbTile* destination);
// The destination may be the source.
lbError ksw3_showOverlay(const lbTile* source, const lbTile* mask, lbTile* destination);

}  // namespace keswick

#endif
