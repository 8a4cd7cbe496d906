/* Tile operations beside the transform: the bordered input of a transform, tiles
 * reduced to every n-th row and column (as a view or through a copy) and the clearing
 * of a tile's colour samples. */
#ifndef CLASSIC_WAVELET_LWAVE_RESAMPLE_H
#define CLASSIC_WAVELET_LWAVE_RESAMPLE_H

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_boundedCopy.h"

#ifdef __cplusplus
extern "C" {
#endif

/* lwave_image_createBoundedCopy with the same arguments. */
lbError lwave_createBoundedTile(const lbTile* source, int left, int top, int right, int bottom,
                                lwave_BorderTreatment treatment, lbTile** out);

/* A view of every n-th row (n = 1 - rowFactor) and every n-th column (n = 1 -
 * columnFactor) from the source's corner, keeping its origin; 513 for a positive
 * factor. The view shares the source's samples and is dropped, never destroyed. */
lbError lwave_resampleTileNoCopy(const lbTile* source, int rowFactor, int columnFactor,
                                 lbTile* view);

/* Copies with sample conversion: a positive factor f reads every (f + 1)-th source row
 * (column), a negative factor f writes to every (1 - f)-th destination row (column),
 * leaving those between as they were. */
lbError lwave_resampleTileWithCopy(const lbTile* source, int rowFactor, int columnFactor,
                                   lbTile* destination);

/* Sets the colour samples (the accessor's red, green and blue) of every pixel to 0;
 * nothing for a null tile. */
void lwave_resetTile(lbTile* tile);

#ifdef __cplusplus
}
#endif

#endif
