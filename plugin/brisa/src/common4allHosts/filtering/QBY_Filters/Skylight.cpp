/*
 * Pushes each pixel's channels away from their mean, adds an offset looked up by that mean, runs
 * the result through a contrast table and mixes it with the original. createData() builds the two
 * tables and mapRow() reads them, with the strength as mixing weight.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Skylight.h"

namespace lumo {
namespace pluginfilter {

namespace skylight {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t k = kernel[0];
    const int32_t m = 128 - k;
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t a = (p[0] + p[1] + p[2]) / 3;
        const int32_t w = shift(a);
        // A pixel of 1000, 800 and 600 has a mean of 800; before the offset is added its indices
        // are 1112, 800 and 425.
        const int32_t index[3] = {a + (p[0] - a) * 125 / 80 + 4 * w / 13,
                                  a + (p[1] - a) * 120 / 80 + w / 13,
                                  a + (p[2] - a) * 150 / 80 - w / 13};
        for (int c = 0; c < 3; ++c) {
            // The weights add up to 128, so the shift by 7 keeps the scale: k = 0 returns the
            // pixel unchanged, k = 128 the curve's value alone.
            p[c] = (p[c] * m + contrast(index[c]) * k) >> 7;
        }
    }
}

}  // namespace skylight

SkylightFilterCPU::SkylightFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"strength_sky", 0.2f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({FilterData::String("strength_sky")});
    setKernelParameters({KernelParameter(FilterData::String("strength_sky"), 128.0f)});
}

ColourEffectData* SkylightFilterCPU::createData(const std::vector<int32_t>&) const {
    auto* data = new skylight::QBYPreprocessData();
    data->contrast.addSplitArc(60, 1100);
    data->contrast.clamp();
    data->shift.setRamp(0, 105);
    data->shift.clamp();
    data->shift.smooth(60);
    return data;
}

lumo::filtering::SharedFilter SkylightFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new SkylightFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
