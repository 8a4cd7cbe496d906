/* The row walk shared by the two row-wise forms of the sub-band sums (internal). */
#ifndef CLASSIC_WAVELET_LWAVE_SUMROWS_H
#define CLASSIC_WAVELET_LWAVE_SUMROWS_H

#include "classic/wavelet/lwave_sum.h"

/* count elements of one row of one plane: destination[k] = (c[k] + d[k]) + (a[k] + b[k]). */
typedef void (*lwave_SumRowFn)(const float* a, const float* b, const float* c, const float* d,
                               float* destination, int count);

static inline const float* lwave_planeRow(const lbTile* tile, int x, int y, int plane) {
    return (const float*)(lbGetPixelAddress(tile, x, y) + (ptrdiff_t)plane * tile->channelStride);
}

static inline void lwave_sumRows(const lbTile* a, const lbTile* b, const lbTile* c, const lbTile* d,
                                 lbTile* destination, lwave_SumRowFn sumRow) {
    const lbRect* r = &destination->rect;
    const int planes = lbGetChannelCount(destination->channelDetails);
    for (int y = r->y; y < r->y + r->height; ++y) {
        for (int i = 0; i < planes; ++i) {
            sumRow(lwave_planeRow(a, r->x, y, i), lwave_planeRow(b, r->x, y, i),
                   lwave_planeRow(c, r->x, y, i), lwave_planeRow(d, r->x, y, i),
                   (float*)lwave_planeRow(destination, r->x, y, i), r->width);
        }
    }
}

#endif
