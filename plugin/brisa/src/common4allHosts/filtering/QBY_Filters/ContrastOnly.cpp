/*
 * Moves a pixel's luminance through a tone table and puts the scaled colour differences back on
 * top. The constructor sets the key order that createData reads by position; createData builds the
 * table, and mapRow applies it with the saturation, which stays out of the key so that changing it
 * needs no new table.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnly.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

void ContrastOnlyFilterCPU::QBYPreprocessData::mapRow(int32_t* rgb, int count,
                                                      const int32_t* kernel) const {
    const int32_t gain = kernel[0] + 100;
    for (int i = 0; i < 3 * count; i += 3) {
        const int32_t y = (rgb[i] + 2 * rgb[i + 1] + rgb[i + 2]) / 4;
        const int32_t shaped = tone(y);
        for (int c = 0; c < 3; ++c) {
            // At saturation -100 the gain is 0 and all three channels become the shaped luminance;
            // only the lower bound is held here.
            rgb[i + c] = std::max(shaped + ((rgb[i + c] - y) * gain) / 100, 0);
        }
    }
}

ContrastOnlyFilterCPU::ContrastOnlyFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"brightness", 0.5f, -1.0f, 1.0f},
                                   {"contrast", 0.5f, -1.0f, 1.0f},
                                   {"saturation", 0.0f, -1.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({String("contrast"), String("brightness"), String("protect_shadows"),
                      String("protect_hilights")});
    setKernelParameters({String("saturation")});
}

ColourEffectData* ContrastOnlyFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t contrast = key[0];
    const int32_t brightness = key[1];
    // The slope steepens faster above 50 and again above 200 percent.
    const int32_t e = (contrast + 100) / 2;
    // The pieces meet at 150 and 200: contrast 0 gives 100, 50 gives 150, and 100 gives 200, then
    // 250, then 300.
    int32_t slope = 2 * e;
    if (slope > 150) {
        slope = 4 * e - 150;
        if (slope >= 201) {
            slope = 2 * slope - 200;
        }
    }
    auto* data = new QBYPreprocessData();
    // Brightness 0 adds 50 * 12 - 600 = 0 and 50 adds 300; the halving drops odd steps, so 1 also
    // adds 0.
    data->tone.add(((brightness + 100) / 2) * 12 - 600);
    data->tone.applyContrast(1024, slope);
    data->tone.clamp();
    data->tone.smoothDown(4 * key[3]);
    data->tone.smoothUp(4 * key[2]);
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
