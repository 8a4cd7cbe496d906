/*
 * Shapes pixels on a scale of 0 to 2047, raising all three channels to one exponent taken from the
 * pixel's colour. The constructor fixes the order of the key and kernel values, createData turns
 * the key into the tone table, and mapRow combines that table with the kernel values row by row.
 * Brightness and contrast enter twice, through the table and directly in mapRow.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastColorRange.h"

#include <algorithm>
#include <cstdlib>

#include "common/libs/stdlib/math/FastExp2.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace {

// Far above white, and small enough that the spread's products stay inside 32 bits: a power
// beyond it (a dark channel under a strongly negative exponent) ends at white all the same.
constexpr float kPowerCeiling = 4194304.0f;

// Falls from 360 at the centre to 0 at 120 degrees away: hue 60 gives red (centre 30) 360 - 3 * 30
// = 270.
int32_t hueWeight(int32_t centre, int32_t hue) {
    return std::max(0, 360 - 3 * std::abs(centre - hue));
}

}  // namespace

float contrastColorRangePower(float x, float e) {
    // Zero is answered before fastPow, so a negative exponent gives 0 here too and no logarithm of
    // 0 is taken.
    if (x == 0.0f) {
        return e == 0.0f ? 1.0f : 0.0f;
    }
    return lumo::math::fastPow(x, e);
}

void ContrastColorRangeFilterCPU::QBYPreprocessData::mapRow(int32_t* rgb, int count,
                                                            const int32_t* kernel) const {
    const int32_t hue = kernel[0];
    const int32_t cc = kernel[1];
    const int32_t ct = kernel[3];
    const int32_t weight[3] = {hueWeight(30, hue), hueWeight(180, hue), hueWeight(330, hue)};
    const float bf = float(kernel[2]) / 100.0f;
    for (int i = 0; i < 3 * count; i += 3) {
        int32_t* v = rgb + i;
        const int32_t y = (v[0] + 2 * v[1] + v[2]) >> 2;
        int32_t d = 0;
        for (int c = 0; c < 3; ++c) {
            d += (v[c] - y) * weight[c] / 360;
        }
        const int32_t q = d * cc / 60;
        // With hue 30, colorContrast 69 and brightness 0, pixel (1000, 600, 600) has y = 700, d =
        // 300 and q = 345, so e is about 0.66 and the channels brighten.
        const float e = (float(q) * (-1.0f / 1024.0f) + 1.0f) - bf;
        int32_t p[3];
        for (int c = 0; c < 3; ++c) {
            const float power = contrastColorRangePower(float(v[c]) / 2047.0f, e) * 2047.0f;
            p[c] = int32_t(std::min(power, kPowerCeiling));
        }
        // Taken from the input channels, so it must be read before the loop below overwrites them.
        const int32_t pivot = (v[0] + v[1]) >> 1;
        for (int c = 0; c < 3; ++c) {
            const int32_t spread = p[c] - pivot;
            const int32_t o = p[c] - spread * ct / 170 + spread * cc / 350;
            v[c] = tone.at(std::min(std::max(o, 0), 2047));
        }
    }
}

ContrastColorRangeFilterCPU::ContrastColorRangeFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"hue", 0.0f, 0.0f, 3.6f},
                                   {"colorContrast", 0.69f, 0.0f, 2.0f},
                                   {"brightness", 0.0f, -1.0f, 1.0f},
                                   {"contrast", 0.25f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads these by position, as mapRow does the kernel list, so a reordering must be
    // made in both places.
    setKeyParameters({String("protect_shadows"), String("protect_hilights"), String("brightness"),
                      String("contrast")});
    setKernelParameters(
        {String("hue"), String("colorContrast"), String("brightness"), String("contrast")});
}

ColourEffectData* ContrastColorRangeFilterCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new QBYPreprocessData();
    data->tone.setRamp(0, key[2] / 2 + 100);
    data->tone.applyContrast(1024, key[3] + 100);
    data->tone.clamp();
    data->tone.smoothUp(5 * key[0]);
    data->tone.smoothDown(5 * key[1]);
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
