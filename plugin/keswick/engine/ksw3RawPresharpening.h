// Raw pre-sharpening: an edge mask (the blurred Sobel gradient magnitude of Y on a 13-bit
// scale, in a signed 16-bit tile) and an unsharp mask whose gain at each pixel follows
// it, shifted by the edge balance from flat areas toward edges; the high-ISO mode
// sharpens luminance only, with milder gains. Stateless; 512 for a null argument, 513 for
// an amount, balance or scale out of range, 33 for tiles of the wrong sample type, the
// tile library's codes otherwise. Temporary tiles are given back on every path.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3RAWPRESHARPENING_H
#define PLUGIN_KESWICK_ENGINE_KSW3RAWPRESHARPENING_H

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

enum : lbError { ksw3_errorNullArgument = 512 };

// The amount curve of the strength w: 5w below 0.05, w above 0.5, (5w + 2) / 9 between.
double ksw3_rpsAmount(double strength);

// The wanted rectangle grown by the sharpening blur's border, united with the rectangle
// the edge mask needs.
lbError ksw3_rpsGetRequiredRect4Filter(const ksw3_RPSParams* params, const lbRect* wanted,
                                       lbRect* needed, double scale);
// The mask rectangle grown by the direct blur's border of sigma a x b, plus one pixel.
lbError ksw3_getRequiredRect4EdgeMask(const lbRect* mask, lbRect* needed, double a, double b);
// A planar signed 16-bit one-channel tile over `rect`.
lbError ksw3_createEdgeMask(const lbRect* rect, lbTile** mask);
double ksw3_rpsGetEdgeMaskBlurringRadius();

// The mask over its own rectangle from the working tile's Y, blurred at scale x radius;
// 513 for a scale outside (0, 1].
lbError ksw3_fillEdgeMask(const lbTile* working, lbTile* mask, double scale, double radius);
// One pass with a sliding 3 x 3 window: 0.375 x 8191 x |gradient|.
lbError ksw3_fillEdgeMask_optimized(const lbTile* working, double scale, double radius,
                                    lbTile* mask);
// The reference form: luminance quantised, the wavelet library's Sobel pair, the norm.
lbError ksw3_fillEdgeMask_generic(const lbTile* working, double scale, double radius, lbTile* mask);
// Y x 8191, truncated, into channel 0 of the signed 16-bit destination.
lbError ksw3_extractLuminance(const lbTile* working, lbTile* luminance);
// trunc(sqrt((a^2 + b^2) / 2)) over the three tiles' common rectangle; `out` may be `a`.
lbError ksw3_computeNorm(const lbTile* a, const lbTile* b, lbTile* out);

// The sharpening of the source into the destination over the destination's overlap with
// the mask; strength 0 copies.
lbError ksw3_rpsFilter(const ksw3_RPSParams* params, const lbTile* mask, const lbTile* source,
                       lbTile* destination, double scale);
// The gain at mask value m for a base gain and the edge-balance slider (-1 .. 1).
struct ksw3_rpsGainCurve {
    float alpha, beta, gamma, delta;
    float at(int m) const { return m >= 205 ? alpha * m + gamma : beta * m + delta; }
};
ksw3_rpsGainCurve ksw3_rpsGetGainCurve(float baseGain, float balance, bool highIso);

// The mask as grey in channels 0 to 2 of an 8- or 16-bit image (33 for others).
lbError ksw3_copyEdgeMaskToOutput(const lbTile* mask, lbImage* image);
template <typename T>
lbError ksw3_copyEdgeMaskToOutputWorker1(const lbTile* mask, lbImage* image);

}  // namespace keswick

#endif
