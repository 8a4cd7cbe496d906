/* Sub-band sums: destination = a + b + c + d pixel by pixel, the last step of every
 * reconstruction level. The destination may be any of the inputs. Planar float tiles
 * whose rows are runs of consecutive floats covering the destination take a row-wise
 * path under the implementation selector (3 SSE2, 2 and 4 portable, 1 and any other
 * value the per-pixel path); everything else is summed per pixel over the colour
 * slots of the pixel accessor. */
#ifndef CLASSIC_WAVELET_LWAVE_SUM_H
#define CLASSIC_WAVELET_LWAVE_SUM_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

void lwave_sum_int(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination);
void lwave_sum_float(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination);
void lwave_sum_double(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination);

/* The row-wise forms for planar float tiles; they sum every channel plane. */
void lwave_sum_float_ANSIC(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination);
void lwave_sum_float_SSE2(lbTile* a, lbTile* b, lbTile* c, lbTile* d, lbTile* destination);

#ifdef __cplusplus
}
#endif

#endif
