// The two-, three-, RGB three- and four-channel families.
#include "lbase/copy/lbCopyWorkers.h"
#include "lbase/lbCopy.h"

// The alias fixes the channel count and the flag and leaves only the two sample types open, the
// form in which dispatch is given its worker.
template <typename S, typename D>
using lbCopy2TwoChannelTileWorker2 = lbcopy::ChannelKernel<S, D, 2, false>;
template <typename S, typename D>
using lbCopy2ThreeChannelTileWorker2 = lbcopy::ChannelKernel<S, D, 3, false>;
// Differs from the plain three-channel worker only in the last argument, so the compiler would not
// notice if the two were swapped.
template <typename S, typename D>
using lbCopy2RGBThreeChannelTileWorker2 = lbcopy::ChannelKernel<S, D, 3, true>;
template <typename S, typename D>
using lbCopy2FourChannelTileWorker2 = lbcopy::ChannelKernel<S, D, 4, false>;

lbError lbCopy2TwoChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                              lbTile* destination) {
    // Arguments go to dispatch unchecked and unaltered, and its error is returned as it is; the
    // other entry points differ only in the worker they name.
    return lbcopy::dispatch<lbCopy2TwoChannelTileWorker2>(source, region, dx, dy, destination);
}

lbError lbCopy2ThreeChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                                lbTile* destination) {
    return lbcopy::dispatch<lbCopy2ThreeChannelTileWorker2>(source, region, dx, dy, destination);
}

lbError lbCopy2RGBThreeChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                                   lbTile* destination) {
    return lbcopy::dispatch<lbCopy2RGBThreeChannelTileWorker2>(source, region, dx, dy, destination);
}

lbError lbCopy2FourChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                               lbTile* destination) {
    return lbcopy::dispatch<lbCopy2FourChannelTileWorker2>(source, region, dx, dy, destination);
}
