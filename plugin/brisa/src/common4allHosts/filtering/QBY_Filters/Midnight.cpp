/*
 * Multiplies a toned image by its blurred copy in integer arithmetic and sends the product through
 * a contrast curve. The parameters split in two: the key parameters shape the lookup curves in
 * createData, the kernel parameters reach mapRows as plain integers. MidnightFilterCPU puts the
 * blur and its slider in front of this stage.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Midnight.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

// Slider 0.5 gives n = 50 and m = 12 + 3 = 15, thus 15 / 4635.8618. The constant for m of 24 and
// above equals 24 / 4635.8618, so the radius does not jump there.
float midnightBlurRadius(float slider) {
    const int32_t n = static_cast<int32_t>(std::clamp(slider, 0.0f, 1.0f) * 100.0f);
    const int32_t m = n / 4 + 3;
    return m < 24 ? float(m) / 4635.8618f : 0.0051770308f;
}

namespace midnight {

namespace {

// The colour sets' channel factors (offset + saturation times these) over their divisor.
struct ColourSet {
    int32_t factor[3];
};
constexpr ColourSet kSets[5] = {
    {{0, 0, 0}}, {{-6, -3, 7}}, {{2, 5, -6}}, {{5, 3, -5}}, {{3, -5, -6}}};
constexpr int32_t kOffset = 2000;
constexpr int32_t kDivisor = 2000;

}  // namespace

// With brightness in 0 to 100 the divisor d runs from 3000 down to 1400, so it never reaches zero
// and a higher brightness gives a larger product.
void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t br = kernel[0];
    const int32_t s = kernel[1];
    const int32_t k = kernel[2];
    const double sf = (s + 30.0) / 180.0;
    const int32_t d = 3000 - 16 * br;
    int32_t f[3];
    for (int c = 0; c < 3; ++c) {
        // For set 1 at saturation 60 the factors are 1640, 1820 and 2420, over 2000: 0.82, 0.91
        // and 1.21.
        f[c] = kOffset + s * kSets[k].factor[c];
    }
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* q = blurred + 3 * i;
        const int32_t t[3] = {tone.at(p[0]) + 50, tone.at(p[1]) + 50, tone.at(p[2]) + 50};
        const int32_t u[3] = {tone.at(q[0]), tone.at(q[1]), tone.at(q[2])};
        const int32_t w = (u[0] + 2 * u[1] + u[2]) >> 2;
        const int32_t l = (t[0] + 2 * t[1] + t[2]) >> 2;
        for (int c = 0; c < 3; ++c) {
            int32_t a = t[c];
            int32_t e;
            // Set 0 pulls both images towards their own luminance and multiplies channel by
            // channel; saturation 60 gives sf = 0.5. The other sets keep the sharp colour and
            // multiply it by the blurred luminance, tinted per channel.
            if (k == 0) {
                e = static_cast<int32_t>((u[c] - w) * sf + w);
                a = static_cast<int32_t>((t[c] - l) * sf + l);
            } else {
                e = w * f[c] / kDivisor;
            }
            p[c] = contrast.at(std::clamp(a * e / d, -1000, 3048));
        }
    }
}

}  // namespace midnight

MidnightFilterBaseCPU::MidnightFilterBaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {
        {"contrast", 0.4f, 0.0f, 1.0f},        {"brightness", 0.5f, 0.0f, 1.0f},
        {"saturation", 0.6f, 0.0f, 1.0f},      {"colorstyle", 0.0f, 0.0f, 4.0f, true},
        {"protect_shadows", 0.2f, 0.0f, 1.0f}, {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    // The order of the two lists below fixes the indices: key[0] to key[2] in createData and
    // kernel[0] to kernel[2] in mapRows. Reordering one means changing its reader.
    addEffectParameters(table);
    setKeyParameters({FilterData::String("protect_shadows"), FilterData::String("protect_hilights"),
                      FilterData::String("contrast")});
    setKernelParameters({FilterData::String("brightness"), FilterData::String("saturation"),
                         FilterData::String("colorstyle")});
}

ColourEffectData* MidnightFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t sh = key[0];
    const int32_t hi = key[1];
    const int32_t co = key[2];
    auto* data = new midnight::QBYPreprocessData();
    // Shadow protection 20 with highlight protection 0 passes 95 and 100.
    setProtectionCurve(data->tone, 100 - sh / 4 - hi / 8, 5 * sh);
    // Contrast 40 passes 120 to the ramp. Smoothing comes after the clamp so that it also rounds
    // the corners the clamp leaves.
    data->contrast.setRamp(1024, co / 4 + 110);
    data->contrast.clamp();
    data->contrast.smooth(150);
    return data;
}

MidnightFilterCPU::MidnightFilterCPU(bool cacheTiles)
    : BlurredEffectFilterCPU(new MidnightFilterBaseCPU(cacheTiles),
                             {"originalWidth", "originalHeight", "contrast", "brightness",
                              "saturation", "colorstyle", "protect_shadows", "protect_hilights"}) {
    addBlurSlider(0.5f, &midnightBlurRadius);
}

lumo::filtering::SharedFilter MidnightFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new MidnightFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
