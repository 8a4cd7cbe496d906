/*
 * Shifts each pixel's mid-tones by an amount that varies along a rotated gradient. createData
 * turns the key into three tables: a protection curve, a ramp over the gradient position and an
 * identity curve with an arc on it. mapRows only reads these tables and takes the rotation and
 * both tonalities from the kernel. Both methods read their values by index, so the order must
 * match the lists the constructor registers.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedNeutralDensity.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace graduatedneutraldensity {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const BandDirection direction = BandDirection::of(kernel[0]);
    const int32_t lower = kernel[1];
    const int32_t upper = kernel[2];
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int64_t x = rows.position.x + i;
        // This effect dithers over ten positions around 1019.
        const int32_t d = PixelDraws(int32_t(x), rows.position.y).next() % 10 - 2;
        // The dithered position is clamped in 64 bits before it is narrowed, because at() does not
        // check its index.
        const int32_t q = ramp.at(int32_t(std::clamp<int64_t>(
            gradientPosition(direction, x, rows.position.y, rows.levelSize) + d, 0, 2048)));
        // Dividing by 205 instead of 2048 leaves amount at about ten times the percentage: with
        // upper -25 and q 2048 it is -249. At t 1024 the arc is 100 high, so the channel moves by
        // 100 * -249 / 100 = -249.
        const int32_t amount = (q * upper + (2048 - q) * lower) / 205;
        for (int c = 0; c < 3; ++c) {
            const int32_t t = protect.at(p[c]);
            p[c] = t + ((mid.at(t) - t) * amount) / 100;
        }
    }
}

}  // namespace graduatedneutraldensity

GraduatedNeutralDensityFilterCPU::GraduatedNeutralDensityFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"rotation", 1.8f, 0.0f, 3.6f},        {"vshift", 0.5f, 0.0f, 1.0f},
        {"lowerTon", 0.0f, -1.0f, 1.0f},       {"upperTon", -0.25f, -1.0f, 1.0f},
        {"blend", 0.25f, 0.0f, 1.0f},          {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters(
        {String("vshift"), String("blend"), String("protect_shadows"), String("protect_hilights")});
    setKernelParameters({String("rotation"), String("lowerTon"), String("upperTon")});
}

ColourEffectData* GraduatedNeutralDensityFilterCPU::createData(
    const std::vector<int32_t>& key) const {
    auto* data = new graduatedneutraldensity::QBYPreprocessData();
    graduatedfilters::buildProtectCurve(data->protect, key[2], key[3]);
    buildGradientRamp(data->ramp, key[0], key[1], 20000);
    // The new table is the identity, so mid.at(t) - t in mapRows is the bare arc: 100 at 1024, 0
    // at 0.
    data->mid.addArc(100);
    data->mid.clamp();
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
