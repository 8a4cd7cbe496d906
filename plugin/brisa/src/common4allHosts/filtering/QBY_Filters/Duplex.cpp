/*
 * Turns an image and its blurred copy into a tinted print. createData() prepares the tone, gamma
 * and contrast tables from the key, and mapRows() runs each pixel through them and applies
 * saturation and tint from the kernel. Both read their numbers by position, so the parameter
 * orders set in the constructor are part of their contract.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Duplex.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace duplex {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t s = kernel[0];
    const int32_t k = kernel[1] + 50;
    const int32_t mean = (kernel[2] + kernel[3] + kernel[4]) / 3;
    int32_t tint[3];
    for (int c = 0; c < 3; ++c) {
        // Pulls the tint towards its own grey. The colour 200, 140, 80 at strength 70 has the mean
        // 140 and k = 120, which gives 160, 140, 120. At strength 0, k is still 50, so a weak tint
        // remains.
        tint[c] = mean + ((kernel[2 + c] - mean) * k) / 350;
    }
    const int32_t d = diffusion;
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* b = blurred + 3 * i;
        int32_t g[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t t = tone(p[c]);
            // Mixes the tone with its product with the blurred pixel, where 2048 counts as one.
            // For t = 1000, b = 1024 and d = 70 that is (500 * 70 + 1000 * 30) / 100 = 650 before
            // the gamma.
            g[c] = gamma(((b[c] * t / 2048) * d + t * (100 - d)) / 100);
        }
        // The weights add up to 4/3, with red counting double: a grey of 900 gives 1200.
        const int32_t l = std::clamp((2 * g[0] + g[1] + g[2]) / 3, -1000, 3000);
        const int32_t tinted = contrast(l);
        // Keeps the division below away from zero and negative brightness in black areas.
        const int32_t divisor = std::max(l, 3);
        for (int c = 0; c < 3; ++c) {
            // Saturation 0 gives plain brightness, 70 the pixel's own colour, and more than 70
            // exaggerates it.
            const int32_t recoloured = l + ((g[c] - l) * s) / 70;
            // A tint of 135 is neutral. Dividing by it before the next multiplication keeps the
            // intermediate product small.
            p[c] = (((tinted * tint[c]) / 135) * recoloured) / divisor;
        }
    }
}

}  // namespace duplex

DuplexFilterBaseCPU::DuplexFilterBaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {{"strength", 0.7f, 0.0f, 1.0f},
                                   {"diffusion", 0.7f, 0.0f, 1.0f},
                                   {"saturation", 0.6f, 0.0f, 1.0f},
                                   {"contrast", 0.0f, 0.0f, 1.0f},
                                   {"advancedColor_Red", 200.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green", 140.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue", 80.0f / 255.0f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({String("protect_shadows"), String("protect_hilights"), String("contrast"),
                      String("saturation"), String("diffusion"), String("strength")});
    setKernelParameters({String("saturation"),
                         String("strength"),
                         {String("advancedColor_Red"), 255.0f},
                         {String("advancedColor_Green"), 255.0f},
                         {String("advancedColor_Blue"), 255.0f}});
}

ColourEffectData* DuplexFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    const int32_t c = key[2];
    auto* data = new duplex::QBYPreprocessData();
    data->diffusion = key[4];
    data->tone.setRamp(0, 100 + ps / -3 + ph / -3);
    data->tone.add(8 * ps - 150);
    // Sized by what 1024 maps to after the ramp and the shift, so it has to come after both.
    data->tone.addArc(1024 - data->tone(1024));
    data->tone.clamp();
    // The arc's strength changes sign at a contrast of 25: 0 gives -75 and 100 gives 225.
    data->contrast.addSplitArc(3 * c - 75, 1300);
    data->contrast.clamp();
    data->gamma.applyGamma(125 - data->diffusion / 2);
    data->gamma.clamp();
    return data;
}

DuplexFilterCPU::DuplexFilterCPU(bool cacheTiles)
    : BlurredEffectFilterCPU(
          new DuplexFilterBaseCPU(cacheTiles),
          {"contrast", "saturation", "diffusion", "strength", "advancedColor_Red",
           "advancedColor_Green", "advancedColor_Blue", "protect_shadows", "protect_hilights"}) {}

lumo::filtering::SharedFilter DuplexFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new DuplexFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
