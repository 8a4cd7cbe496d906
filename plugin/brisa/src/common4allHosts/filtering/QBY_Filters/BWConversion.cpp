/*
 * Turns colour into grey in two stages. createData builds the curves that depend on the
 * protections, the style and its brightness and contrast, while mapRow mixes each pixel with the
 * hue and strength of the kernel and looks the result up in the grey curve. The constructor ties
 * the two together: the order in which it lists the key and kernel parameters is the order in
 * which both methods read them by index.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BWConversion.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

namespace bwconversion {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t style = kernel[0];
    // Style 0 reads the pair at kernel[1], style 1 at kernel[3] and style 2 at kernel[5]; another
    // style falls back to the first pair.
    const int32_t* filter = kernel + 1 + 2 * (style == 1 || style == 2 ? style : 0);
    const int32_t h = filter[0];
    const int32_t w = filter[1];
    // Each weight peaks at 360 at its own hue (50, 180 or 310) and falls by 3 per step, reaching 0
    // at a distance of 120. Hue 60 gives red 330, green 0 and blue 0.
    const int32_t wr = std::max(0, 360 - 3 * std::abs(50 - h));
    const int32_t wg = std::max(0, 360 - 3 * std::abs(180 - h));
    const int32_t wb = std::max(0, 360 - 3 * std::abs(310 - h));
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t r = tone(p[0]);
        const int32_t g = tone(p[1]);
        const int32_t b = tone(p[2]);
        const int32_t base = (2 * r + g + b) >> 2;
        const int32_t filtered = r * wr / 360 + g * wg / 360 + b * wb / 360;
        // A strength over 100 extrapolates beyond the filtered value, so the clamp keeps the index
        // within 0 to 2047. With all channels at 1000, hue 60 and strength 34, base is 1000,
        // filtered 916 and v 972.
        const int32_t v = std::clamp(base + (filtered - base) * w / 100, 0, 2047);
        p[0] = p[1] = p[2] = grey.at(v);
    }
}

}  // namespace bwconversion

BWConversionFilterCPU::BWConversionFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"stylepopup", 0.0f, 0.0f, 2.0f, true}, {"hue", 0.6f, 0.0f, 3.6f},
        {"strength", 0.34f, 0.0f, 2.0f},        {"brightness", 0.0f, -1.0f, 1.0f},
        {"contrast", 0.31f, 0.0f, 1.0f},        {"hue_1", 0.6f, 0.0f, 3.6f},
        {"strength_TE", 1.0f, 0.0f, 2.0f},      {"brightness_TE", 0.0f, -1.0f, 1.0f},
        {"method_TE", 0.0f, 0.0f, 2.0f, true},  {"hue_2", 0.6f, 0.0f, 3.6f},
        {"strength_DC", 1.0f, 0.0f, 2.0f},      {"brightness_DC", 0.0f, -1.0f, 1.0f},
        {"contrast_DC", 0.25f, 0.0f, 1.0f},     {"protect_shadows", 0.31f, 0.0f, 1.0f},
        {"protect_hilights", 0.32f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({FilterData::String("protect_shadows"), FilterData::String("protect_hilights"),
                      FilterData::String("brightness"), FilterData::String("contrast"),
                      FilterData::String("brightness_TE"), FilterData::String("brightness_DC"),
                      FilterData::String("contrast_DC"), FilterData::String("method_TE"),
                      FilterData::String("stylepopup")});
    setKernelParameters({FilterData::String("stylepopup"), FilterData::String("hue"),
                         FilterData::String("strength"), FilterData::String("hue_1"),
                         FilterData::String("strength_TE"), FilterData::String("hue_2"),
                         FilterData::String("strength_DC")});
}

ColourEffectData* BWConversionFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t p = key[0];
    const int32_t q = key[1];
    const int32_t b = key[2];
    const int32_t c = key[3];
    const int32_t brightnessTE = key[4];
    const int32_t brightnessDC = key[5];
    const int32_t contrastDC = key[6];
    const int32_t method = key[7];
    const int32_t style = key[8];
    auto* data = new bwconversion::QBYPreprocessData();
    // This test must come before slope and lift are indexed by style. For another style the curves
    // stay as constructed.
    if (style < 0 || style > 2) {
        return data;
    }
    // One entry per style, with integer division: p = 31 and q = 32 give slope 90 and lift -56 in
    // style 0, but 86 and 98 in style 1.
    const int32_t slope[3] = {100 + p / -6 + q / -6, 100 + p / -3 - q / 8, 100 + p / -5 - q / 8};
    const int32_t lift[3] = {4 * p - 180, 8 * p - 150, 5 * p - 150};
    setProtectionCurve(data->tone, slope[style], lift[style]);
    IntLut& grey = data->grey;
    if (style == 0) {
        grey.setRamp(1024, c + 80);
        grey.clamp();
        // The radius grows with the contrast, 46 for c = 31, and never falls below 3.
        grey.smooth(std::max(3 * c / 2, 3));
        grey.applyGamma(140 - b);
    } else if (style == 1) {
        grey.setRamp(0, brightnessTE + 100);
        grey.clamp();
        if (method == 2) {
            grey.addArc(200);
        } else if (method == 1) {
            grey.addSplitArc(200, 1024);
        } else if (method == 0) {
            grey.addSplitArc(300, 1600);
        }
        grey.clamp();
        grey.smooth(100);
        grey.smooth(60);
    } else {
        // A brightness of 100 moves the pivot from 1024 down to 24. The protections, already in
        // the tone curve, act here a second time as smoothing radii.
        grey.setRamp(1024 - 10 * brightnessDC, 3 * contrastDC + 150);
        grey.applyGamma(140);
        grey.clamp();
        grey.smooth(50);
        grey.smoothUp(2 * p);
        grey.smoothDown(2 * q);
    }
    return data;
}

lumo::filtering::SharedFilter BWConversionFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new BWConversionFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
