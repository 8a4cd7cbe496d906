/*
 * Tints 11-bit pixels with one colour by a choice of six formulas. createData builds the
 * protection curve for every method and the per-channel curves for methods 4 and 5 only; mapRow
 * applies the first curve, then either calculates directly from the kernel values or looks up the
 * channel curves. Both read the same five leading parameters by index, so their order is shared
 * between the constructor and these two methods.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Colorize.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

namespace colorize {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t st = kernel[0];
    const int32_t me = kernel[1];
    const int32_t* colour = kernel + 2;
    int32_t shift[3];
    int32_t pull[3];
    for (int c = 0; c < 3; ++c) {
        // 128 is the neutral colour value: at strength 17 a channel of 143 shifts by 15 * 17 / 13
        // = 19, one below 128 shifts down.
        shift[c] = (colour[c] - 128) * st / 13;
        pull[c] = 8 * st * colour[c];
    }
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t t[3] = {tone.at(p[0]), tone.at(p[1]), tone.at(p[2])};
        const int32_t m = (t[0] + t[1] + t[2]) / 3;
        for (int c = 0; c < 3; ++c) {
            switch (me) {
                case 0:
                    // The colour can only darken here: t = 1000, colour 143 and strength 17 give
                    // (560 * 17 + 1000 * 83) / 100 = 925.
                    p[c] = (t[c] * colour[c] / 255 * st + t[c] * (100 - st)) / 100;
                    break;
                case 1:
                    p[c] = (m * colour[c] / 255 * st + t[c] * (100 - st)) / 100;
                    break;
                case 2:
                    p[c] = t[c] + shift[c];
                    break;
                case 3:
                    // The weights add up to 120, so a sixth of the tone survives at full strength;
                    // the mix is then stretched around 1024. With t = 1000, strength 50 and colour
                    // 200 the mix is 1250 and the result 1363.
                    p[c] = ((t[c] * (120 - st) + pull[c]) / 120 - 1024) * (100 + st) / 100 + 1024;
                    break;
                case 4:
                    p[c] = channel[c].at(m);
                    break;
                default:
                    p[c] = channel[c].at((t[c] + m) / 2);
                    break;
            }
        }
    }
}

}  // namespace colorize

ColorizeFilterBaseCPU::ColorizeFilterBaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"strength", 0.17f, 0.0f, 1.0f},
                                   {"method", 5.0f, 0.0f, 5.0f, true},
                                   {"advancedColor_Red", 143.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green", 209.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue", 219.0f / 255.0f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    const std::vector<KernelParameter> colour = {
        FilterData::String("strength"), FilterData::String("method"),
        KernelParameter(FilterData::String("advancedColor_Red"), 255.0f),
        KernelParameter(FilterData::String("advancedColor_Green"), 255.0f),
        KernelParameter(FilterData::String("advancedColor_Blue"), 255.0f)};
    // Strength and colour are key parameters too, because the channel curves have them built in.
    // The protections go last so that indices 0 to 4 agree in key and kernel.
    std::vector<KernelParameter> key = colour;
    key.emplace_back(FilterData::String("protect_shadows"));
    key.emplace_back(FilterData::String("protect_hilights"));
    setKeyParameters(key);
    setKernelParameters(colour);
}

ColourEffectData* ColorizeFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t st = key[0];
    const int32_t me = key[1];
    auto* data = new colorize::QBYPreprocessData();
    setProtectionCurve(data->tone, 100 - key[5] / 6 - key[6] / 6, 3 * key[5]);
    // The channel curves stay unbuilt here; mapRow reads them only for methods 4 and 5.
    if (me <= 3) {
        return data;
    }
    for (int c = 0; c < 3; ++c) {
        // A channel of 128 adds an arc of 0, 143 at strength 17 one of 25, and values below 128 a
        // negative one.
        data->channel[c].addArc((key[2 + c] - 128) * st / 10);
        if (me == 5) {
            data->channel[c].addSplitArc(2 * st, 1024);
        }
        data->channel[c].clamp();
    }
    return data;
}

ColorizeFilterCPU::ColorizeFilterCPU(bool cacheTiles)
    : SingleStageFilterCPU(new ColorizeFilterBaseCPU(cacheTiles),
                           {"method", "strength", "advancedColor_Red", "advancedColor_Green",
                            "advancedColor_Blue", "protect_shadows", "protect_hilights"}) {}

lumo::filtering::SharedFilter ColorizeFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new ColorizeFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
