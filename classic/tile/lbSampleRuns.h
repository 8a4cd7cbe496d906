/* The walk of the whole-tile operations: per row, one run of samples per channel slot.
 * Not part of the public interface. */
#ifndef CLASSIC_TILE_LBSAMPLERUNS_H
#define CLASSIC_TILE_LBSAMPLERUNS_H

#include "classic/tile/lbTile.h"

/* Visits `count` samples starting at `first`, `step` bytes apart. */
typedef void (*lbSampleRun)(unsigned char* first, ptrdiff_t step, int count, void* context);

/* Calls `run` for each row of the tile and each of its first `slots` channel slots (as
 * the pixel accessor places them), top to bottom. */
void lbForEachSampleRun(const lbTile* tile, int slots, lbSampleRun run, void* context);

#endif
