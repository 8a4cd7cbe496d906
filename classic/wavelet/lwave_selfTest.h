/* Self-tests of the convolution library, a diagnostic that nothing in the products
 * calls: the one-dimensional generic convolutions, a two-dimensional convolution
 * against known values, a forward and backward wavelet transform that must give its
 * input back, and a picture of a reflected bordered copy. Progress goes to standard
 * output. */
#ifndef CLASSIC_WAVELET_LWAVE_SELFTEST_H
#define CLASSIC_WAVELET_LWAVE_SELFTEST_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Runs every test; 0 when the convolution and transform tests pass, 2 otherwise. The
 * result tile ends with the bordered-copy picture. */
lbError lwave_runTests(const lbTile* source, lbTile* result);

/* 0, or the 1-based index of the first of twelve samples off by 0.00001 or more. */
int lwave_test2D(void);

/* Ten five-three levels in double precision forward and backward; the reconstruction,
 * also copied into the result tile, must equal the source where every tap of every
 * level fits (2). Codes of the tile and transform operations otherwise. */
lbError lwave_testForwardBackward(const lbTile* source, lbTile* result);
/* The same with another number of levels, so that small sources keep an interior. */
lbError lwave_testForwardBackwardLevels(const lbTile* source, lbTile* result, int levels);

/* A reflected bordered copy of the source seen through the result tile. */
lbError lwave_testBoundedCopy(const lbTile* source, lbTile* result);

/* Equal widths and equal heights. */
int lwave_sameSize(const lbTile* first, const lbTile* second);

#ifdef __cplusplus
}
#endif

#endif
