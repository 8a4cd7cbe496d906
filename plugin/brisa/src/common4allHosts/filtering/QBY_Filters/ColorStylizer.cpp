/*
 * Maps 11-bit pixels through two lookup tables with a colour mix between them. The constructor
 * splits the parameters: contrast and the two protections key the tables that createData builds,
 * while mapRow takes saturation and the colour from its kernel values, so changing those alone
 * keeps the tables. The order of the names in each list must match the indices used in createData
 * and mapRow.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColorStylizer.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

namespace colorstylizer {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t v = kernel[0];
    const int32_t g = (kernel[1] + kernel[2] + kernel[3]) / 3;
    // The mean is an integer: the colour 100, 80, 50 gives g = 76 and offsets 330, 224 and 64. A
    // channel below half the mean is lowered: 255, 0, 0 gives 1133, -226 and -226.
    const int32_t offset[3] = {8 * (2 * kernel[1] - g) / 3, 8 * (2 * kernel[2] - g) / 3,
                               8 * (2 * kernel[3] - g) / 3};
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t t[3] = {tone(p[0]), tone(p[1]), tone(p[2])};
        const int32_t f = (t[0] + t[1] + t[2]) / 3;
        for (int c = 0; c < 3; ++c) {
            // With 120 as divisor, saturation 100 still keeps only 5/6 of the distance from the
            // grey f; 0 leaves f plus the offset.
            p[c] = contrast(f + (t[c] - f) * v / 120 + offset[c]);
        }
    }
}

}  // namespace colorstylizer

ColorStylizerFilterCPU::ColorStylizerFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"contrast", 0.15f, 0.0f, 1.0f},
                                   {"saturation", 0.64f, 0.0f, 1.0f},
                                   {"advancedColor_Red", 100.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green", 80.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue", 50.0f / 255.0f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({FilterData::String("protect_shadows"), FilterData::String("protect_hilights"),
                      FilterData::String("contrast")});
    setKernelParameters({FilterData::String("saturation"),
                         KernelParameter(FilterData::String("advancedColor_Red"), 255.0f),
                         KernelParameter(FilterData::String("advancedColor_Green"), 255.0f),
                         KernelParameter(FilterData::String("advancedColor_Blue"), 255.0f)});
}

ColourEffectData* ColorStylizerFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    const int32_t ct = key[2];
    auto* data = new colorstylizer::QBYPreprocessData();
    setProtectionCurve(data->tone, 100 - ps / 3 - ph / 4, 5 * ps - 150);
    data->contrast.setRamp(1200, 2 * ct + 100);
    data->contrast.clamp();
    // The smoothing argument peaks in mid range: 10 at ct = 0, 205 at 65, 100 at 100.
    data->contrast.smooth(3 * std::min(ct, 130 - ct) + 10);
    return data;
}

lumo::filtering::SharedFilter ColorStylizerFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new ColorStylizerFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
