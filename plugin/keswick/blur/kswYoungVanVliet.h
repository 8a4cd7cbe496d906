// Keswick's fixed-radius recursive Gaussian (Young and van Vliet). It differs from the
// shared classic/blur form in three ways the product relies on: the source must reach
// 5 sigma beyond the destination for every sigma, coefficients are single precision,
// and 8- and 16-bit tiles are filtered in their own sample type in every pass (the
// intermediate tile holds integers). There is no tile-set form.
#ifndef PLUGIN_KESWICK_BLUR_KSWYOUNGVANVLIET_H
#define PLUGIN_KESWICK_BLUR_KSWYOUNGVANVLIET_H

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_implementation.h"

namespace keswick {

// Young and van Vliet's q for sigma, in double (two branches that do not meet at 2.5).
double lbYoungVanVlietKeswickQ(double sigma);
// B, a1, a2, a3 from q rounded to float, all in single precision.
void lbYoungVanVlietKeswickCoefficients(double sigma, float coefficients[4]);

// 514 for tiles of different sample types or channel details, 513 for a sigma below 0.5,
// not a number or so large that 5 sigma leaves the coordinate range, 33 for a sample type
// other than 8, 16, float and double, 34 for more than three channels outside packed
// four-channel float tiles, the code of lbCreateTile when the intermediate tile cannot be
// had. Only the destination's overlap with the source is written; source and
// destination may be one tile.
lbError lbGaussianBlurTile2TileYoungVanVliet(const lbTile* source, lbTile* destination,
                                             double sigma);
// 5 sigma truncated; 513 (border untouched) where the blur refuses the sigma.
lbError lbGaussianBlurGetRequiredBorderYoungVanVliet(double sigma, int* border);

// The drivers: T is unsigned char, unsigned short, float or double; the four-channel
// driver takes packed interleaved float tiles and the kernel build I.
template <typename T>
lbError lbGaussianBlurTile2TileYoungVanVlietWorker1(const lbTile* source, double sigma,
                                                    lbTile* destination);
template <typename T, nvImplementation I>
lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2(const lbTile* source, double sigma,
                                                     lbTile* destination);

// The line kernels: first line, last line, start position, first written position, last
// position, the tile read, the tile written and B, a1, a2, a3.
#define KSW_YVV_LINE_KERNEL(name)                                                            \
    template <typename T>                                                                    \
    void name(int first, int last, int start, int firstWritten, int end, const lbTile* read, \
              lbTile* written, float b, float a1, float a2, float a3);
KSW_YVV_LINE_KERNEL(lbGaussianBlurTile2TileYoungVanVlietHorizontalThreeChannels1)
KSW_YVV_LINE_KERNEL(lbGaussianBlurTile2TileYoungVanVlietHorizontalSingleChannel1)
KSW_YVV_LINE_KERNEL(lbGaussianBlurTile2TileYoungVanVlietVerticalThreeChannels1)
KSW_YVV_LINE_KERNEL(lbGaussianBlurTile2TileYoungVanVlietVerticalSingleChannel1)
#undef KSW_YVV_LINE_KERNEL
// Four interleaved floats per pixel as one vector; both builds give the same bits.
template <typename T, nvImplementation I>
void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2(int first, int last, int start,
                                                               int firstWritten, int end,
                                                               const lbTile* read, lbTile* written,
                                                               float b, float a1, float a2,
                                                               float a3);

}  // namespace keswick

#endif
