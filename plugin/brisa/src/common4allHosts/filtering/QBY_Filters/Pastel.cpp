/*
 * Turns the image into a soft pastel by working on inverted tones. createData builds the
 * protection, gamma and contrast tables, and mapRows inverts the protected pixel, multiplies it by
 * the inverted blur, rebuilds it from its luminance and inverts it back. Diffusion acts twice, as
 * the blur's weight in the kernel and as the gamma in the key.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Pastel.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

namespace pastel {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t dd = kernel[0];
    // Saturation 25 gives 60 / 60, which leaves the colourfulness unchanged.
    const int32_t k = kernel[1] + 35;
    const int32_t method = kernel[2];
    const int32_t u = method == 0 ? 200 : (method == 1 ? 140 : 80);
    const int32_t v = method == 0 ? 80 : (method == 1 ? 140 : 200);
    const int32_t avg = (u + v + 140) / 3;
    // The average is 140 for all three methods, so the tints are 160, 140, 120 for method 0, an
    // even 140 for method 1 and 120, 140, 160 for method 2. They weigh inverted tones: a larger
    // one removes more of its channel.
    const int32_t tint[3] = {avg + (u - avg) / 3, avg + (140 - avg) / 3, avg + (v - avg) / 3};
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* q = blurred + 3 * i;
        // Blue is scaled by 5/4 before inversion, so it falls below zero once the protected tone
        // passes 1638.
        const int32_t inverted[3] = {2047 - protection.at(p[0]), 2047 - protection.at(p[1]),
                                     2047 - 5 * protection.at(p[2]) / 4};
        int32_t g[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t screen = (2047 - protection.at(q[c])) * inverted[c] / 2048;
            // With both inverted tones at 1024 the screen is 512, and a diffusion of 20 mixes them
            // to 921.
            g[c] = gamma.at((screen * dd + inverted[c] * (100 - dd)) / 100);
        }
        const int32_t l = std::min((2 * g[0] + g[1] + g[2]) >> 2, 3000);
        const int32_t h = std::max(l, -1000);
        // From 3 upwards h equals l, so the divisor is never below 3.
        const int32_t divisor = h < 3 ? 3 : l;
        const int32_t t = contrast.at(h);
        for (int c = 0; c < 3; ++c) {
            const int32_t coloured = h + (g[c] - h) * k / 60;
            // Dividing by the old luminance and multiplying by the curved one keeps the channel
            // proportions. A grey of h = t = 1000 with tint 140 gives 2047 - 903 = 1144.
            p[c] = 2047 - (t * tint[c] / 155) * coloured / divisor;
        }
    }
}

}  // namespace pastel

PastelFilterBaseCPU::PastelFilterBaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {
        {"method", 0.0f, 0.0f, 2.0f, true},     {"diffusion", 0.2f, 0.0f, 1.0f},
        {"saturation", 0.3f, 0.0f, 1.0f},       {"contrast", 0.5f, 0.0f, 1.0f},
        {"protect_shadows", 0.25f, 0.0f, 1.0f}, {"protect_hilights", 0.25f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({FilterData::String("protect_shadows"), FilterData::String("protect_hilights"),
                      FilterData::String("contrast"), FilterData::String("diffusion")});
    setKernelParameters({FilterData::String("diffusion"), FilterData::String("saturation"),
                         FilterData::String("method")});
}

ColourEffectData* PastelFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    auto* data = new pastel::QBYPreprocessData();
    // Unlike the other effects' protection, the mid-tone goes all the way back to 1024.
    data->protection.setRamp(0, 100 - ps / 6 - ph / 6);
    data->protection.add(3 * ps);
    data->protection.addArc(1024 - data->protection(1024));
    data->protection.clamp();
    // Contrast 25 makes the arc 0; the slider's range gives -125 to 375.
    data->contrast.addSplitArc(5 * key[2] - 125, 1300);
    data->contrast.clamp();
    // Diffusion 0 to 100 lowers the argument from 125 to 75.
    data->gamma.applyGamma(125 - key[3] / 2);
    data->gamma.clamp();
    return data;
}

PastelFilterCPU::PastelFilterCPU(bool cacheTiles)
    : BlurredEffectFilterCPU(new PastelFilterBaseCPU(cacheTiles),
                             {"method", "diffusion", "saturation", "contrast", "protect_shadows",
                              "protect_hilights"}) {}

lumo::filtering::SharedFilter PastelFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new PastelFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
