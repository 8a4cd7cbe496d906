/*
 * Recolours a pixel by adding one computed shift to red and, in some mixes, taking part of it from
 * green and blue.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IndianSummer.h"

namespace lumo {
namespace pluginfilter {

void IndianSummerShift::apply(int32_t* rgb, int32_t method, int32_t e) {
    // The shift is taken before any channel changes. Its last argument is 0 at e = 30, negative
    // below, and 30 at e = 50.
    const int32_t a = foliageShift(rgb, e, (3 * e - 90) / 2);
    switch (method) {
        case 0:
            rgb[0] += a;
            rgb[1] -= a / 2;
            break;
        case 1:
            rgb[0] += a;
            rgb[1] -= a;
            rgb[2] -= a / 2;
            break;
        case 2:
            rgb[0] += a;
            break;
        default:
            rgb[0] += 3 * a / 2;
            break;
    }
}

lumo::filtering::SharedFilter IndianSummerFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new IndianSummerFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
