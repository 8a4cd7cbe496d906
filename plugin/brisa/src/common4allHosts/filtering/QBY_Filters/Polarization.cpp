/*
 * Darkens or brightens each pixel by how its red compares with its mean, then blends the result in
 * by strength and brightness. The constructor fixes the order in which parameters reach mapRow as
 * `kernel`, and createData supplies the one output table that mapRow ends in. All other work
 * happens per pixel, with no state carried from one pixel to the next.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polarization.h"

#include <algorithm>
#include <cstdlib>

namespace lumo {
namespace pluginfilter {

namespace polarization {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t fs = 100 - kernel[0];
    const int32_t fh = 100 - kernel[1];
    const int32_t st = kernel[2];
    // Rotation 90 gives a = 0, so red counts in full; 0 and 180 give a = 90, so `e` equals the
    // mean and the offset `o` vanishes.
    const int32_t a = std::abs(kernel[3] - 90);
    const int32_t b = 90 - a;
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t j = (p[0] + p[1] + p[2]) / 3;
        const int32_t e = (p[0] * b + j * a) / 90;
        // With mean 600, red 900, rotation 90 and highlight protection 50, the halved difference
        // is 150 and `o` is 75.
        const int32_t o = e <= j ? (e - j) * fs / 100 : ((e + j) / 2 - j) * fh / 100;
        const int32_t t = j + o + 1;
        int32_t c2[3];
        for (int c = 0; c < 3; ++c) {
            // Averages an added offset with a scaling by t / (j + 1). The 1 in both terms keeps a
            // black pixel from dividing by zero and makes the factor exactly 1 when `o` is 0.
            c2[c] = (o + p[c] + t * p[c] / (j + 1)) / 2;
        }
        const int32_t mean = (c2[0] + c2[1] + c2[2]) / 3;
        // The weight reaches 100 percent at mean 1100 with strength 100, and it may go beyond:
        // mean 2047 at strength 200 gives 372. The blend then extrapolates, which is why the table
        // index is clamped below.
        int32_t w = mean * st / 1100;
        w = w <= 0 ? 1 : w;
        for (int c = 0; c < 3; ++c) {
            const int32_t c3 = c2[c] + (c2[c] - mean) / 6;
            p[c] = output.at(std::clamp((c3 * w + p[c] * (100 - w)) / 100, -1000, 3000));
        }
    }
}

}  // namespace polarization

PolarizationFilterCPU::PolarizationFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"rotation", 1.05f, 0.0f, 1.8f},
                                   {"strength", 0.2f, 0.0f, 2.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // mapRow reads these by position, kernel[0] to kernel[3], so a change of order must be made in
    // both places.
    setKernelParameters({FilterData::String("protect_shadows"),
                         FilterData::String("protect_hilights"), FilterData::String("strength"),
                         FilterData::String("rotation")});
}

// The table depends on no parameter, so one data object serves every setting.
ColourEffectData* PolarizationFilterCPU::createData(const std::vector<int32_t>&) const {
    auto* data = new polarization::QBYPreprocessData();
    data->output.clamp();
    return data;
}

lumo::filtering::SharedFilter PolarizationFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new PolarizationFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
