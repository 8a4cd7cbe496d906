/*
 * Fills an image with grey noise around 1024 that the Polaroid graph blurs and embosses as paper
 * texture. noiseTable makes one table for the process, createData hands out an object that refers
 * to it, and mapRows looks values up by pixel position. Nothing depends on the order in which rows
 * are computed.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre1.h"

#include <cmath>

namespace lumo {
namespace pluginfilter {

namespace polaroidpre1 {

const NoiseTable& noiseTable() {
    static const NoiseTable table = [] {
        NoiseTable t{};
        uint32_t state = 0;
        const auto draw = [&state] {
            state = state * 214013u + 2531011u;
            return int32_t((state >> 16) & 0x7FFFu);
        };
        for (int32_t& entry : t) {
            const int32_t a = draw() % 200;
            const int32_t b = draw() % 200;
            const int32_t c = draw() % 200;
            entry = a + b + c - 300;
        }
        return t;
    }();
    return table;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    constexpr uint32_t kMask = 16383u;
    // "originalWidth" 0 (not set) counts as the level's own width.
    const double scale = kernel[0] > 0 ? double(float(rows.levelSize.x) / float(kernel[0])) : 1.0;
    const uint32_t y = uint32_t(rows.position.y);
    const uint32_t rowTerm = 214013u * y * y;
    for (int i = 0; i < rows.count; ++i) {
        // Unsigned arithmetic wraps by definition, and the mask keeps the index inside the 16384
        // entries. The step of 3 per column gives neighbouring pixels separate triples: b + 1 to b
        // + 3, then b + 4 to b + 6.
        const uint32_t b = (3u * uint32_t(rows.position.x + i) + rowTerm) & kMask;
        // `%` keeps the sign of a negative entry, so `n` lies between -897 and 297.
        const int32_t n = noise[(b + 1) & kMask] % 200 + noise[(b + 2) & kMask] % 200 +
                          noise[(b + 3) & kMask] % 200 - 300;
        // A level 1000 wide of a 4000 wide original scales by 0.25: n = -301 becomes -75 and the
        // grey 949.
        const int32_t c = int32_t(std::trunc(n * scale)) + 1024;
        int32_t* p = rows.rgb + 3 * i;
        p[0] = p[1] = p[2] = c;
    }
}

}  // namespace polaroidpre1

Polaroid_Pre1BaseCPU::Polaroid_Pre1BaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    setKernelParameters({{FilterData::String("originalWidth"), 1.0f}});
}

ColourEffectData* Polaroid_Pre1BaseCPU::createData(const std::vector<int32_t>&) const {
    return new polaroidpre1::QBYPreprocessData();
}

Polaroid_Pre1CPU::Polaroid_Pre1CPU(bool cacheTiles)
    : SingleStageFilterCPU(new Polaroid_Pre1BaseCPU(cacheTiles), {"originalWidth"}) {}

lumo::filtering::SharedFilter Polaroid_Pre1::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new Polaroid_Pre1(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
