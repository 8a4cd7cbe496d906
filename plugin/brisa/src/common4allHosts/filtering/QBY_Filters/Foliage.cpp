/*
 * Adds one of three channel mixes to a pixel in place, each scaled by the shared foliage measure.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Foliage.h"

namespace lumo {
namespace pluginfilter {

void FoliageShift::apply(int32_t* rgb, int32_t method, int32_t e) {
    // At e = 50 the allowance is 20, at e = 10 it is -20, so weak settings need distinctly green
    // pixels.
    const int32_t a = foliageShift(rgb, e, e - 30);
    if (method == 0) {
        rgb[0] += a / 2;
        rgb[1] += a / 4;
        rgb[2] -= a;
    } else if (method == 1) {
        rgb[0] += 2 * a / 3;
        rgb[1] += a / 2;
    } else {
        rgb[0] += a / 4;
        rgb[1] += a / 2;
        rgb[2] -= a / 4;
    }
}

lumo::filtering::SharedFilter FoliageFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new FoliageFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
