/* Copies into RGB and BGR tiles by colour role: grey sources spread over the three
 * colours, red and blue trade places between the two orders, a fourth channel is dropped. */
#include "classic/tile/copy/lbCopyWorkers.h"
#include "classic/tile/lbCopy.h"

#define LB_WORKER(S, T) \
    LB_DEFINE_SLOT_COPY_WORKER(lbCopy2RGBThreeChannelTileWorker2, 3, LB_SLOTS_COLOURS, S, T)
LB_FOR_EACH_COPY_PAIR(LB_WORKER)
LB_DEFINE_COPY_DISPATCHER(lbCopy2RGBThreeChannelTile)
