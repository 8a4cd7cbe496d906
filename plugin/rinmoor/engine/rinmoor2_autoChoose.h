/* The automatic choice of up to 64 flat measurement squares of 32, 64 or 128 pixels,
 * far apart in colour and position: 8x8 block statistics are accumulated tile by tile
 * into a data object, then the choice runs on them. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_AUTOCHOOSE_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_AUTOCHOOSE_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Block (i, j) of the 8x8 grid from the rectangle's corner is stored at (x + i, y + j).
 * Blocks that no added tile covered wholly keep a deviation of 1e38, so they never
 * count as flat. */
typedef struct rinmoor2_AutoChooseFeatureSetData {
    lbRect rect;
    lbTile* means;
    lbTile* squares;
    lbTile* deviation;
} rinmoor2_AutoChooseFeatureSetData;

lbError rinmoor2_initializeAutoChooseFeatureSetData(const lbRect* rect,
                                                    rinmoor2_AutoChooseFeatureSetData* data);
lbError rinmoor2_addToAutoChooseFeatureSetData(const lbTile* tile,
                                               rinmoor2_AutoChooseFeatureSetData* data);
lbError rinmoor2_autoChooseFeatureSet(const rinmoor2_AutoChooseFeatureSetData* data,
                                      rinmoor2_FeatureSet* features);
lbError rinmoor2_cleanupAutoChooseFeatureSetData(rinmoor2_AutoChooseFeatureSetData* data);

lbError rinmoor2_autoChooseFeatureSetWorker(int width, int height, const lbTile* means,
                                            const lbTile* squares, const lbTile* deviation,
                                            rinmoor2_FeatureSet* features);
/* The window level of n = step x factor base blocks from the level below; null
 * outputs when the base is too small. */
lbError rinmoor2_createResolution(int width, int height, const lbTile* means, const lbTile* squares,
                                  const lbTile* deviation, int step, int factor, lbTile** outMeans,
                                  lbTile** outSquares, lbTile** outDeviation);
/* A view of the n x n area at `rect`, every `step`-th row and column. */
lbError rinmoor2_getScaledCutout(const lbTile* source, const lbRect* rect, int step, lbTile* view);

#ifdef __cplusplus
}
#endif

#endif
