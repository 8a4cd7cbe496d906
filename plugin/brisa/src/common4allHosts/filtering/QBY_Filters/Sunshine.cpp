/*
 * Lights an image with a blurred copy of itself in three stages: a pre-filter, a blur of its
 * result, and a final stage that reads both. SunshineFilterCPU builds that graph and hands its own
 * parameters on to the stages that use them. In the final stage mapRows() combines each pixel with
 * the blurred one, warms it and then spreads its colours; it works without tables, so its settings
 * arrive through the kernel.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Sunshine.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/SunshinePreFilter.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace sunshine {

float sunshineBlurRadius(float slider) {
    return std::clamp(slider, 0.0f, 1.0f) * 100.0f / 4635.8618f;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t c = kernel[0];
    const int32_t s0 = 48 * kernel[1];
    const int32_t k3 = 3 * kernel[2];
    const int32_t k = k3 >> 2;
    const int32_t mode = kernel[3];
    const int32_t gains[2] = {512 + c, 512 + c - (c >> 2)};
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* q = blurred + 3 * i;
        int32_t x[3];
        for (int ch = 0; ch < 3; ++ch) {
            const int32_t b = q[ch];
            switch (mode) {
                case 0:
                    x[ch] = std::min(p[ch] + ((b * k) >> 7), 2047);
                    break;
                case 1:
                    // With k3 up to 300 the light can exceed 2047 and turn the first factor
                    // negative, which takes the result above 2047, hence the clamp.
                    x[ch] = std::clamp(2047 - (((2047 - ((b * k3) >> 7)) * (2047 - p[ch])) >> 11),
                                       0, 2047);
                    break;
                case 2: {
                    // Strong light brings the divisor to zero or below: b = 2047 with k3 = 300
                    // gives 2047 - 2398 = -351. It is then replaced by 1, and the clamp yields
                    // 2047 for p above 0.
                    const int32_t d = 2047 - ((b * k3) >> 8);
                    x[ch] = std::clamp(p[ch] * 2048 / (d <= 0 ? 1 : d), 0, 2047);
                    break;
                }
                default:
                    x[ch] = p[ch];
                    break;
            }
        }
        // Green gets about three quarters of red's rise: c = 30 gives gains of 542 and 535 over
        // 512, so 1000 becomes 1058 in red and 1044 in green.
        const int32_t warm[3] = {std::min((x[0] * gains[0]) >> 9, 2047),
                                 std::min((x[1] * gains[1]) >> 9, 2047), x[2]};
        const int32_t a = (warm[0] + warm[1] + warm[2]) / 3;
        // A factor of 1024 means no change after the shift by 10. A correction of 45 gives s0 =
        // 2160, so the spread starts at a mean of 1670 and reaches 2016, nearly double, at 2000.
        const int32_t f = std::max(s0 - 3 * (2048 - a), 1024);
        for (int ch = 0; ch < 3; ++ch) {
            p[ch] = std::max(a + (((warm[ch] - a) * f) >> 10), 0);
        }
    }
}

}  // namespace sunshine

SunshineFilterBaseCPU::SunshineFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles, "prefilteredImage") {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {{"saturation_correction", 0.45f, 0.0f, 1.0f},
                                   {"cold_color_reduction", 0.3f, 0.0f, 1.0f},
                                   {"light", 0.0f, 0.0f, 3.0f, true},
                                   {"light_intensity", 0.25f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // mapRows() reads the kernel by position, so this order must match its indices 0 to 3.
    setKernelParameters({String("cold_color_reduction"), String("saturation_correction"),
                         String("light_intensity"), String("light")});
}

ColourEffectData* SunshineFilterBaseCPU::createData(const std::vector<int32_t>&) const {
    return new sunshine::QBYPreprocessData();
}

SunshineFilterCPU::SunshineFilterCPU(bool cacheTiles) : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    _prefilter = makeSharedFilter(new SunshinePreFilter(cacheTiles));
    connectInput(_prefilter, String("inputImage"), 0);
    // The starting radius and the slider's default below use the same 0.4 and must be changed
    // together.
    _blur = addBlurStage(*this, sunshine::sunshineBlurRadius(0.4f), _prefilter);
    addBlurSlider(*this, _blur, 0.4f, &sunshine::sunshineBlurRadius);
    _final = makeSharedFilter(new SunshineFilterBaseCPU(cacheTiles));
    connect(_final, String("prefilteredImage"), _prefilter);
    connect(_final, String("blurredImage"), _blur);
    mapParameters(*this, _prefilter,
                  {"prefilter", "prefilter_strength", "protect_shadows", "protect_hilights"});
    mapParameters(*this, _final,
                  {"saturation_correction", "cold_color_reduction", "light", "light_intensity"});
    setResultFilter(_final);
}

SunshineFilterCPU::~SunshineFilterCPU() = default;

lumo::filtering::SharedFilter SunshineFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new SunshineFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
