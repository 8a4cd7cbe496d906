// Local-contrast statistics of the whole image for the Structure slider: the image is cut
// into a grid of tiles of about (W + H) / 80 pixels, the luminance of every pixel is
// counted into its tile's 256-bin histogram, each histogram becomes a transfer function
// (every level to the histogram-weighted mean level around it, on 0 .. 2047), and the
// filter maps each pixel through the functions of the 5 x 5 tiles around it, weighted by
// a Gaussian of its distance to their midpoints. The tile info and the functions are
// stored with the image's parameters, so their layouts are fixed.
#ifndef PLUGIN_KESWICK_ENGINE_KSW3LOCALCONTRAST_H
#define PLUGIN_KESWICK_ENGINE_KSW3LOCALCONTRAST_H

#include <cstdint>

#include "classic/tile/lbTile.h"
#include "plugin/keswick/engine/ksw3Records.h"

namespace keswick {

enum { lbLSCMaxMidpoints = 132, lbLSCMaxTiles = lbLSCMaxMidpoints - 4, lbLSCMaxWeights = 8196 };

struct lbLSCTileInfo {
    int32_t imageWidth, imageHeight;
    int32_t tileWidth, tileHeight;
    int32_t marginLeft, marginRight, marginTop, marginBottom;
    int32_t tileCountX, tileCountY;
    int32_t midpointX[lbLSCMaxMidpoints];  // entry k: column k - 2
    int32_t midpointY[lbLSCMaxMidpoints];
    uint16_t weights[lbLSCMaxWeights];  // by distance in pixels
};
static_assert(sizeof(lbLSCTileInfo) == 17488, "the stored tile info is 17488 bytes");

// 513 for a size of 0 or less, or a grid that the tables cannot hold (more than 128 tiles
// across or down, tiles of more than about 2700 pixels); 4 without memory.
lbError lbLSCCreateTileInfo(int width, int height, int tileSize, lbLSCTileInfo** out, int* size);
void lbLSCDestroyTileInfo(lbLSCTileInfo* info);
// Whether a tile info (of `size` bytes, perhaps read back from a stored parameter) holds a
// grid that the tables can serve, and the bytes its transfer functions take.
bool lbLSCTileInfoUsable(const lbLSCTileInfo* info, uint64_t size);
uint64_t lbLSCTransferFunctionsSize(const lbLSCTileInfo* info);

// Every bin starts at max(1, tile area / 512).
lbError lbLSCCreateHistograms(const lbLSCTileInfo* info, int32_t** out, int* size);
void lbLSCDestroyHistograms(int32_t* histograms);
// Counts every pixel of a float grey tile (33 / 34 otherwise) into its tile's histogram;
// levels outside 0 .. 255 are clamped (NaN counts as 0).
lbError lbLSCFillHistograms(const lbTile* luminance, const lbLSCTileInfo* info,
                            int32_t* histograms);
lbError lbLSCCreateTransferFunctions(const lbLSCTileInfo* info, uint16_t** out, int* size);
void lbLSCDestroyTransferFunctions(uint16_t* functions);
void lbLSCHistogramToTransferfunction(const int32_t histogram[256], uint16_t function[256],
                                      float radius);
// Every real tile with half the radius, then the two-wide border from the nearest tile.
void lbLSCFillTransferFunctions(const lbLSCTileInfo* info, const int32_t* histograms, float radius,
                                uint16_t* functions);
// The output (float grey) over its rectangle from the luminance (float grey) at the same
// coordinates, `factor` full-image pixels per pixel.
lbError lbLSCFilter(const lbLSCTileInfo* info, const uint16_t* functions, const lbTile* luminance,
                    int factor, lbTile* output);

// The analysis' record: tile info, histograms and transfer functions of a W x H image.
lbError ksw3_csInitializeLSCParams(int width, int height, ksw3_CSLSCParams* params);
// Y of a float YCbCr working tile (33 / 34 otherwise) into the histograms.
lbError ksw3_csAddToLSCParams(const lbTile* working, ksw3_CSLSCParams* params);
// The transfer functions (radius 0.3); the histograms are given back.
lbError ksw3_csProcessLSCParams(ksw3_CSLSCParams* params);
lbError ksw3_csCleanupLSCParams(ksw3_CSLSCParams* params);

}  // namespace keswick

#endif
