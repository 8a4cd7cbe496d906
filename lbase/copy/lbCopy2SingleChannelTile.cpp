// The single-channel family: the mean of the source's red, green and blue (found by colour
// role, so a one- or two-channel source gives its first channel) into channel 0.
#include "lbase/copy/lbCopyWorkers.h"
#include "lbase/lbCopy.h"

template <typename S, typename D>
struct lbCopy2SingleChannelTileWorker2 {
    static lbcopy::Offsets offsets(const lbPixel& in, const lbPixel&) {
        return {{in.redOffset, in.greenOffset, in.blueOffset, 0}, {0, 0, 0, 0}};
    }
    static void row(const uint8_t* s, int32_t sp, uint8_t* d, int32_t dp, const lbcopy::Offsets& o,
                    int32_t width) {
        for (int32_t i = 0; i < width; ++i, s += sp, d += dp) {
            lbcopy::store<D>(d, lbcopy::grey<S, D>(lbcopy::load<S>(s + o.source[0]),
                                                   lbcopy::load<S>(s + o.source[1]),
                                                   lbcopy::load<S>(s + o.source[2])));
        }
    }
};

lbError lbCopy2SingleChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                                 lbTile* destination) {
    return lbcopy::dispatch<lbCopy2SingleChannelTileWorker2>(source, region, dx, dy, destination);
}
