/* The vertical recursion fed row by row along contiguous memory: each column's state,
 * the last three outputs in double, is kept across calls, so rows can come in strips
 * straight from the horizontal passes instead of from a whole intermediate tile. The
 * values are those of the vertical pass run over the same rows of tiles. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETCOLUMNSTREAM_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETCOLUMNSTREAM_H

#include "classic/blur/lbYoungVanVlietLines.h"
#include "classic/blur/lbYoungVanVlietStreamRow.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _lbYvvColumnStream {
    int channels; /* accessor channels filtered per pixel */
    lbYvvStreamRow (*rowFor)(lbSampleType in, lbSampleType out); /* the form of the rows */
    int left, width;
    int64_t rows; /* rows fed so far */
    lbYvvCoefficients coefficients;
    double* state; /* three rows of channels x width lanes, used as a ring */
} lbYvvColumnStream;

/* 4 when the state cannot be allocated. The stream starts with no row fed. */
lbError lbYvvColumnStreamInit(lbYvvColumnStream* stream, int channels, int left, int width,
                              const lbYvvCoefficients* coefficients);
void lbYvvColumnStreamFree(lbYvvColumnStream* stream);
/* Forgets the rows fed, for a new run over the same columns. */
void lbYvvColumnStreamRestart(lbYvvColumnStream* stream);
/* Restarts the stream over `width` columns from `left`, no more than it was made for. */
void lbYvvColumnStreamMove(lbYvvColumnStream* stream, int left, int width);

/* Feeds rows first .. last of `src` at the stream's columns, the first row fed since
 * the start also standing for the three rows before it, and writes the output rows
 * from writeStart on into `dst`, which holds them. `dst` holds the samples of `src`
 * or, from float rows, 8- or 16-bit samples, rounded to nearest and clamped; it may
 * be `src` itself. */
void lbYvvColumnStreamRows(lbYvvColumnStream* stream, const lbTile* src, int first, int last,
                           const lbTile* dst, int writeStart);

#ifdef __cplusplus
}
#endif

#endif
