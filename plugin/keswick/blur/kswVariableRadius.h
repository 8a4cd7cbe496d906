// Keswick's variable-radius Gaussian: the recursive blur of Young and van Vliet with
// its coefficients looked up per pixel from a sigma map (one 32-bit float per pixel in
// channel 1, read at the source's coordinates and clamped into the map), in steps of
// 30/2047 pixel from 0 to 30. Called from several threads at once, each call with its
// own destination; the coefficient table is filled exactly once before any reader.
#ifndef PLUGIN_KESWICK_BLUR_KSWVARIABLERADIUS_H
#define PLUGIN_KESWICK_BLUR_KSWVARIABLERADIUS_H

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_implementation.h"

namespace keswick {

enum { kCoefficientEntries = 2048 };

// Fills the table on the first call from any thread; later calls only return.
void assertInitialized();
// The table's (B, k1, k2, k3) entries, 4 floats each; valid after assertInitialized().
const float* coeffsTable();
// The entry for a sigma: sigma * 2047/30 + 0.5 clamped to 0 ... 2047 in float before it
// is truncated; NaN gives 0, the entry (1, 0, 0, 0) that copies.
int lbSigmaIndex(float sigma);

// 514 for tiles of different sample types or channel details, 33 for a sigma map that
// is not float or a sample type other than 8, 16, float and double, 513 for a maximum
// sigma that is not a finite number or whose border leaves the coordinate range, 34 for
// more than three channels, the code of lbCreateTile when the intermediate tile cannot be
// had. The maximum sigma only sets the border (5 times it); only the destination's
// overlap with the source is written.
lbError ksw3_gaussianBlurTile2TileYoungVanVliet(const lbTile* source, const lbTile* sigmaMap,
                                                float maxSigma, lbTile* destination);
// 5 sigma truncated, 0 for sigma 0 or less; 513 (border untouched) for NaN or a sigma
// beyond the blur's range.
lbError ksw3_gaussianBlurGetRequiredBorderYoungVanVliet(double sigma, int* border);

// The workers behind the entry: packed three-channel float tiles in either build, and
// the scalar form of each sample type.
template <nvImplementation I>
lbError ksw3_gaussianBlurTile2TileYoungVanVlietVWorker1(const lbTile* source,
                                                        const lbTile* sigmaMap, float maxSigma,
                                                        lbTile* destination);
template <typename T>
lbError ksw3_gaussianBlurTile2TileYoungVanVlietWorker1(const lbTile* source, const lbTile* sigmaMap,
                                                       float maxSigma, lbTile* destination);

// The sweeps: first line, last line, start, first written, last position, then the
// source, the sigma map and the destination.
#define KSW3_SWEEP(name)                                                                       \
    template <typename T>                                                                      \
    void name(int first, int last, int start, int firstWritten, int end, const lbTile* source, \
              const lbTile* sigmaMap, lbTile* destination);
KSW3_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1)
KSW3_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1)
KSW3_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1)
KSW3_SWEEP(ksw3_gaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1)
#undef KSW3_SWEEP
// Three floats of a pixel in one vector; the intermediate tile has four floats a pixel.
template <nvImplementation I>
void ksw3_gaussianBlurTile2TileYoungVanVlietHorizontalVThreeChannels1(int first, int last,
                                                                      int start, int firstWritten,
                                                                      int end, const lbTile* source,
                                                                      const lbTile* sigmaMap,
                                                                      lbTile* destination);
template <nvImplementation I>
void ksw3_gaussianBlurTile2TileYoungVanVlietVerticalVThreeChannels1(int first, int last, int start,
                                                                    int firstWritten, int end,
                                                                    const lbTile* source,
                                                                    const lbTile* sigmaMap,
                                                                    lbTile* destination);

}  // namespace keswick

#endif
