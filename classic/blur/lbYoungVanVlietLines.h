/* The machinery shared by every recursive pass: lines of a tile or tile set are taken
 * in blocks, their samples gathered run by run into a small buffer of lanes, filtered
 * by the lane recursion and written back, converting sample types on the way. Reads
 * outside a tile repeat its edge samples, as the pixel accessor does. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETLINES_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETLINES_H

#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include "classic/blur/lbYoungVanVlietKernel.h"
#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Exactly one of the two is set. */
typedef struct _lbYvvSide {
    const lbTile* tile;
    const lbTileSet* set;
} lbYvvSide;

/* Where coordinate v of one axis (0 columns, 1 rows) falls on a side: the tile index
 * along the axis, the coordinate actually read, whether it advances with v, and the
 * first coordinate past the span. Coordinates before, between or after the tiles read
 * the nearest tile's edge; a set's tiles are found from its first row and column. */
typedef struct _lbYvvSpan {
    int index;
    int clamped;
    int stepping;
    int64_t end;
} lbYvvSpan;

lbYvvSpan lbYvvSpanOf(const lbYvvSide* side, int axis, int v);

typedef struct _lbYvvPass {
    int vertical; /* lines are columns and positions rows */
    int channels; /* accessor channels filtered per pixel: 1, 3 or 4 */
    int firstLine, lastLine, runStart, writeStart, runEnd;
    lbYvvCoefficients coefficients;
    int vectorised; /* run the SSE2 lane recursion */
} lbYvvPass;

/* Runs the pass from `src` into `dst`, which may be the same tile. Samples of any type
 * are filtered in double; 8- and 16-bit results are rounded to nearest and clamped
 * into the sample range. */
void lbYvvRunPass(const lbYvvPass* pass, lbYvvSide src, lbYvvSide dst);

/* The accessor's channels 1 to 4 as byte offsets from a pixel's address (a two-channel
 * layout names channel 1 again as channel 3). A layout the accessor does not know keeps
 * the channels in storage order. */
void lbYvvChannelOffsets(const lbTile* t, ptrdiff_t offset[4]);

/* Rounded to nearest and clamped; the comparisons also send NaN to 0. */
static inline unsigned char lbYvvToU8(double v) {
    return v >= 0.0 ? (v <= 255.0 ? (unsigned char)lrint(v) : 255) : 0;
}
static inline unsigned short lbYvvToU16(double v) {
    return v >= 0.0 ? (v <= 65535.0 ? (unsigned short)lrint(v) : 65535) : 0;
}

/* Whether the SSE2 kernels serve, from the process-wide implementation selector. */
int lbYvvUseSSE2(void);

#ifdef __cplusplus
}
#endif

#endif
