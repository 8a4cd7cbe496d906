#pragma once
// The per-tile kernels of the HDR image statistics pass: running minima and maxima of the
// colour channels and the luminance, the luminance sum, local 256-bin histograms on the cell
// grid, the grid's cell size, and the statistics record carried as a 4 x 1 float image.

#include <cstdint>

#include "lbase/lbTypes.h"
#include "lbase/lsc/lbLSC.h"

namespace lumo::kelda {

struct MIIRecord {
    int32_t width;
    int32_t height;
    float minr, ming, minb, minl;
    float maxr, maxg, maxb, maxl;
    float avg;
    float lowl;
    float medl;
    float highl;
};

// The size, minima 1e30, maxima -1e30, the mean and percentiles 0.
void initMIIRecord(MIIRecord* record, int32_t width, int32_t height);

// Pixels (0, 0) to (3, 0) of a four-channel float tile: (width, height, 0, 0), the minima,
// the maxima, (avg, lowl, medl, highl), by colour role. A tile that cannot be locked or is not
// four float channels covering (0, 0, 4, 1) is refused with the lock's code, 33 or 34.
lbError writeMIIToTile(const MIIRecord* record, lbTile* tile);
lbError readMIIFromTile(lbTile* tile, MIIRecord* record);

// Lower the minima and raise the maxima by the tile's samples (NaN never takes part); a tile
// that cannot be locked or is not float leaves the record as it was.
void accumulateRGBMinMax(lbTile* tile, MIIRecord* record);
void accumulateLumMinMax(lbTile* tile, MIIRecord* record);
// The sum of the first stored channel in double precision; `rc` (may be null) gets the lock's
// code, 33 for a tile that is not float, and the sum is then 0.
double sumLuminance(lbTile* tile, lbError* rc = nullptr);

// Adds the samples of channels 0, 1 and 2 (each array may be null) to the grid's histograms
// over [miiMinRGB, miiMaxRGB]; the luminance over [minl, maxl].
lbError fillRGBHistograms(lbTile* tile, const MIIRecord* record, const lbLSCTileInfo* grid,
                          int32_t* red, int32_t* green, int32_t* blue);
lbError fillLumHistogram(lbTile* tile, const MIIRecord* record, const lbLSCTileInfo* grid,
                         int32_t* lum);

// Cells of (width + height) / 60 + 1 pixels, at most the image; 513 for an empty image.
lbError histogramTileSize(const MIIRecord* record, int32_t* cellWidth, int32_t* cellHeight);

float miiMinRGB(const MIIRecord* record);
float miiMaxRGB(const MIIRecord* record);

}  // namespace lumo::kelda
