/*
 * Turns each pixel's distance to the nearest edge of the level into the masks of the Polaroid
 * border. Polaroid_Pre2CPU wraps the single stage and passes it the border and the original width,
 * which mapRows reads as `kernel`. createData returns an object without tables, since all values
 * follow from position, level size and input pixel.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre2.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace polaroidpre2 {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t bc = kernel[0];
    // A larger border lowers all of these: border 0 gives off = 5, k1 = 450, a = 700 and b2 = 550,
    // while 100 gives 0, 50, -500 and -650. The distance then counts for less and the picture
    // starts further in.
    const int32_t off = (350 - 4 * bc) / 60;
    const int32_t k1 = 450 - 4 * bc;
    const int32_t a = 700 - 12 * bc;
    const int32_t b2 = 550 - 12 * bc;
    // "originalWidth" 0 (not set) counts as the level's own width.
    const double q =
        (kernel[1] > 0 ? double(float(rows.levelSize.x) / float(kernel[1])) : 1.0) * 10.0;
    // Distances use the whole level's size, not the row's, so tile edges leave no trace in the
    // mask.
    const int32_t w = rows.levelSize.x;
    const int32_t h = rows.levelSize.y;
    const int32_t y = rows.position.y;
    for (int i = 0; i < rows.count; ++i) {
        const int32_t x = rows.position.x + i;
        const int32_t dist = off + std::min(std::min(x, y), std::min(w - x, h - y));
        // Every channel saturates far below the limit, which keeps the truncation defined.
        const double l = std::min(dist * k1 / q, 1e7);
        const int32_t tl = int32_t(l);
        int32_t* p = rows.rgb + 3 * i;
        // Red is saved because p[0] is overwritten before blue needs it.
        const int32_t r = p[0];
        const int32_t g = p[1];
        // At full size, border 0 and green 1024, an edge pixel gives 225 + 700 - 97 = 828, while
        // 20 pixels in gives 1125 + 700 - 48 = 1777. The later stage opens its picture mask above
        // 1024.
        p[0] = std::min(tl + a + int32_t(100.0 * std::sin(tl / 50.0)) + std::abs(1024 - g), 2048);
        p[2] = std::min(int32_t(std::abs(1024 - r) + l) + b2, 2048);
    }
}

}  // namespace polaroidpre2

Polaroid_Pre2BaseCPU::Polaroid_Pre2BaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"border", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKernelParameters({String("border"), {String("originalWidth"), 1.0f}});
}

ColourEffectData* Polaroid_Pre2BaseCPU::createData(const std::vector<int32_t>&) const {
    return new polaroidpre2::QBYPreprocessData();
}

Polaroid_Pre2CPU::Polaroid_Pre2CPU(bool cacheTiles)
    : SingleStageFilterCPU(new Polaroid_Pre2BaseCPU(cacheTiles), {"border", "originalWidth"}) {}

lumo::filtering::SharedFilter Polaroid_Pre2::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new Polaroid_Pre2(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
