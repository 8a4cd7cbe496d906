/* Copies into four-channel tiles, channel by channel in storage order; order codes
 * are not consulted, so RGBA and BGRA keep every sample in its position. */
#include "classic/tile/copy/lbCopyWorkers.h"
#include "classic/tile/lbCopy.h"

#define LB_WORKER(S, T) \
    LB_DEFINE_SLOT_COPY_WORKER(lbCopy2FourChannelTileWorker2, 4, LB_SLOTS_CHANNELS, S, T)
LB_FOR_EACH_COPY_PAIR(LB_WORKER)
LB_DEFINE_COPY_DISPATCHER(lbCopy2FourChannelTile)
