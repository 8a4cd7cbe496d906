/* Copies into three-channel tiles other than RGB and BGR, channel by channel in
 * storage order, whatever the order codes say. */
#include "classic/tile/copy/lbCopyWorkers.h"
#include "classic/tile/lbCopy.h"

#define LB_WORKER(S, T) \
    LB_DEFINE_SLOT_COPY_WORKER(lbCopy2ThreeChannelTileWorker2, 3, LB_SLOTS_CHANNELS, S, T)
LB_FOR_EACH_COPY_PAIR(LB_WORKER)
LB_DEFINE_COPY_DISPATCHER(lbCopy2ThreeChannelTile)
