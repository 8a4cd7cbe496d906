/* Copies into two-channel tiles, channel by channel in storage order. */
#include "classic/tile/copy/lbCopyWorkers.h"
#include "classic/tile/lbCopy.h"

#define LB_WORKER(S, T) \
    LB_DEFINE_SLOT_COPY_WORKER(lbCopy2TwoChannelTileWorker2, 2, LB_SLOTS_CHANNELS, S, T)
LB_FOR_EACH_COPY_PAIR(LB_WORKER)
LB_DEFINE_COPY_DISPATCHER(lbCopy2TwoChannelTile)
