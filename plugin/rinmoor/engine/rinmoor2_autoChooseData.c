/* Accumulation of the 8x8 block statistics of the automatic choice. */
#include <math.h>

#include "classic/tile/lbFill.h"
#include "classic/tile/lbTileSet.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_parallel.h"
#include "plugin/rinmoor/engine/rinmoor2_statistics.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Gathers statistics of the rectangle in three tiles with one pixel per 8x8 block: the mean, the
   mean of squares and one weighted deviation. Initialization marks the blocks as unfilled, added
   tiles then overwrite the blocks they cover wholly, and the choice must read the result before
   cleanup. A rectangle under 8 pixels in either direction leaves the three pointers null, so that
   adding only checks the tile. Cleanup destroys all three tiles before it reports the first error. */
lbError rinmoor2_cleanupAutoChooseFeatureSetData(rinmoor2_AutoChooseFeatureSetData* data) {
    lbError means = lbDestroyTile(data->means);
    lbError squares = lbDestroyTile(data->squares);
    lbError deviation = lbDestroyTile(data->deviation);
    data->means = data->squares = data->deviation = NULL;
    return means != LB_ERROR_NONE ? means : squares != LB_ERROR_NONE ? squares : deviation;
}

lbError rinmoor2_initializeAutoChooseFeatureSetData(const lbRect* rect,
                                                    rinmoor2_AutoChooseFeatureSetData* data) {
    data->rect = *rect;
    /* Set before the first creation, because a failure below hands whatever these pointers hold to
       the cleanup. */
    data->means = data->squares = data->deviation = NULL;
    /* The origin stays in pixels but the size counts blocks, and a partial block at the far edge
       is dropped: a width of 100 gives 12.5, so 12 blocks, and the last 4 columns go unused. */
    const lbRect blocks = {rect->x, rect->y, (int)floorf((float)rect->width * 0.125f),
                           (int)floorf((float)rect->height * 0.125f)};
    if (blocks.width <= 0 || blocks.height <= 0) {
        return LB_ERROR_NONE; /* too small for any window: the choice finds none */
    }
    lbError error =
        lbCreateTile(&blocks, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &data->means);
    if (error == LB_ERROR_NONE) {
        error = lbCreateTile(&blocks, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR,
                             &data->squares);
    }
    if (error == LB_ERROR_NONE) {
        error = lbCreateTile(&blocks, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR,
                             &data->deviation);
    }
    if (error != LB_ERROR_NONE) {
        rinmoor2_cleanupAutoChooseFeatureSetData(data);
        return error;
    }
    lbFillTileWorker_f32(0.0f, data->means);
    lbFillTileWorker_f32(0.0f, data->squares);
    lbFillTileWorker_f32(1e38f, data->deviation);
    return LB_ERROR_NONE;
}

static void storeBlock(rinmoor2_AutoChooseFeatureSetData* data, int bx, int by,
                       const double mean[3], const double squares[3]) {
    const lbRect* r = &data->means->rect;
    /* A tile may reach past the rectangle, so its blocks outside the grid are dropped here. */
    if (bx < 0 || by < 0 || bx >= r->width || by >= r->height) {
        return;
    }
    int x = r->x + bx, y = r->y + by;
    double variance[3];
    for (int k = 0; k < 3; ++k) {
        *rinmoor2_floatAt(data->means, k, x, y) = (float)mean[k];
        *rinmoor2_floatAt(data->squares, k, x, y) = (float)squares[k];
        /* squares holds the mean of the squares, not their sum: samples half at 0.2 and half at
           0.4 give 0.1 - 0.3 * 0.3 = 0.01. */
        variance[k] = squares[k] - mean[k] * mean[k];
    }
    *rinmoor2_floatAt(data->deviation, 0, x, y) =
        (float)sqrt(0.5 * variance[0] + 0.25 * variance[1] + 0.25 * variance[2]);
}

/* The blocks of an added tile: rows of blocks from (px0, py0), block column g and block
 * row r0 first; each row of blocks writes only its own blocks. */
typedef struct BlockRows {
    const lbTile* tile;
    rinmoor2_AutoChooseFeatureSetData* data;
    int px0, py0, g, r0, columns;
} BlockRows;

static void blockRows(void* context, int begin, int end) {
    const BlockRows* b = context;
    for (int k = begin; k < end; ++k) {
        for (int i = 0; i < b->columns; ++i) {
            const lbRect block = {b->px0 + 8 * i, b->py0 + 8 * k, 8, 8};
            lbTile view;
            view.releaseMemory = NULL;
            lbGetTileCutout(b->tile, &block, &view);
            double mean[3], squares[3];
            rinmoor2_statistics_getMeanAndSumOfSquares(&view, mean, squares);
            storeBlock(b->data, b->g + i, b->r0 + k, mean, squares);
        }
    }
}

lbError rinmoor2_addToAutoChooseFeatureSetData(const lbTile* tile,
                                               rinmoor2_AutoChooseFeatureSetData* data) {
    lbError error = rinmoor2_checkYCbCr(tile);
    if (error != LB_ERROR_NONE || !data->means) {
        return error;
    }
    const int x = data->rect.x, y = data->rect.y;
    /* Adding 7 rounds the division up to the first block row that starts inside the tile. With y =
       0 and a tile of 30 rows from 10, b is 17, r0 is 2 and py0 is 16; the 6 rows above are lost,
       so 30 + 1 - 7 = 24 rows remain, three block rows. For a negative b the division rounds
       toward zero, which can only skip rows before the grid. */
    const int b = tile->rect.y - y + 7;
    const int r0 = b / 8;
    const int py0 = y + 8 * r0;
    const int rowsAvailable = tile->rect.height + b % 8 - 7;
    const int g = (tile->rect.x - x + 7) / 8;
    const int px0 = x + 8 * g;
    const int columnsAvailable = tile->rect.x + tile->rect.width - x - 8 * g;
    /* Not one whole block is left. A block split between two tiles is filled by neither. */
    if (rowsAvailable <= 7 || columnsAvailable <= 7) {
        return LB_ERROR_NONE;
    }
    BlockRows rows = {tile, data, px0, py0, g, r0, columnsAvailable / 8};
    /* The + 1 keeps a range from having zero block rows when the quotient is 0. */
    rinmoor2_forEachRange(rowsAvailable / 8, rinmoor2_rowsPerRange(columnsAvailable) / 8 + 1,
                          blockRows, &rows);
    return LB_ERROR_NONE;
}

lbError rinmoor2_autoChooseFeatureSet(const rinmoor2_AutoChooseFeatureSetData* data,
                                      rinmoor2_FeatureSet* features) {
    /* Width and height go on in pixels, although the tiles count blocks. */
    return rinmoor2_autoChooseFeatureSetWorker(data->rect.width, data->rect.height, data->means,
                                               data->squares, data->deviation, features);
}
