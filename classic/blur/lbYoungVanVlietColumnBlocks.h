/* The recursive blur of an 8- or 16-bit tile into a tile that does not share its
 * memory, over blocks of O's columns, so that the float forward vertical results the
 * backward pass needs are kept for one block at a time instead of for all of O. The
 * horizontal passes of a block start from the recursion states at its edges: a first
 * sweep forward along R's rows records them at each block's left edge, and the blocks
 * are taken right to left so that each hands its backward state on to the next. The
 * samples are those of the four passes over whole rows and columns, bit for bit. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETCOLUMNBLOCKS_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETCOLUMNBLOCKS_H

#include "classic/blur/lbYoungVanVlietKernel.h"
#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* R is the source's part of the destination grown by the border, O its part within
 * the destination (not empty); `channels` accessor channels (1 or 3) are filtered,
 * with the SSE2 lane recursion when `vectorised`. 4 when memory runs out, with
 * nothing written. */
lbError lbYvvBlurColumnBlocks(const lbTile* src, const lbTile* dst, const lbRect* R,
                              const lbRect* O, const lbYvvCoefficients* c, int channels,
                              int vectorised);

#ifdef __cplusplus
}
#endif

#endif
