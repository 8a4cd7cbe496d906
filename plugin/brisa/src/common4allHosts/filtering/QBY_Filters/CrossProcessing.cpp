/*
 * Recolours pixels through four lookup tables, one for each channel and one shared, and blends the
 * result with the input. The constructor declares the parameters and the order of the key;
 * createData picks the shape of the tables from the method alone, and mapRow reads them with the
 * strength. Strength is a kernel value, so changing it needs no new tables.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/CrossProcessing.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtering::FilterData::String;

namespace crossprocessing {

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t s = kernel[0];
    const IntLut* const channels[3] = {&red, &green, &blue};
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        for (int c = 0; c < 3; ++c) {
            const int32_t i = p[c];
            // The channel's own table comes first and the shared tone table second. Strength is a
            // percentage: input 1000 with a looked-up 1200 at 80 gives (96000 + 20000) / 100 =
            // 1160, and at 0 the input returns unchanged.
            p[c] = (s * tone((*channels[c])(i)) + i * (100 - s)) / 100;
        }
    }
}

}  // namespace crossprocessing

CrossProcessingFilterCPU::CrossProcessingFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"strength", 0.8f, 0.0f, 1.0f},
                                   {"method", 0.0f, 0.0f, 19.0f, true},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The protections stay in the key that stored settings were made with, though no table
    // depends on them.
    setKeyParameters({String("protect_shadows"), String("protect_hilights"), String("method")});
    setKernelParameters({String("strength")});
}

// Reads the method from key[2]. All four tables are clamped first, then the chosen case reshapes
// some of them; methods without a case, such as 4, keep the clamped tables as they are.
ColourEffectData* CrossProcessingFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t m = key[2];
    auto* data = new crossprocessing::QBYPreprocessData();
    IntLut& tone = data->tone;
    IntLut& red = data->red;
    IntLut& green = data->green;
    IntLut& blue = data->blue;
    for (IntLut* table : {&tone, &red, &green, &blue}) {
        table->clamp();
    }
    // Starts the tone table again from a ramp, then bends it by one arc or, when depth is not 0,
    // by a split arc; the arc argument is then ignored.
    const auto toneCurve = [&tone](int32_t slope, int32_t arc, int32_t depth) {
        tone.setRamp(0, slope);
        if (depth == 0) {
            tone.addArc(arc);
        } else {
            tone.addSplitArc(depth, 724);
        }
        tone.clamp();
        tone.smooth(80);
        tone.smooth(180);
    };
    // Shared by methods 5, 6 and 7, which treat red alike.
    const auto shiftRed = [&red] {
        red.addArc(-150);
        red.applyContrast(0, 106);
        red.smooth(60);
    };
    switch (m) {
        // Methods 0 and 1 give the same tables.
        case 0:
        case 1:
            toneCurve(200, -300, 0);
            blue.addArc(280);
            break;
        case 2:
            toneCurve(120, 0, 200);
            blue.addArc(180);
            break;
        case 3:
            toneCurve(230, 0, 250);
            blue.addArc(180);
            break;
        case 5:
            tone.addArc(100);
            tone.addSplitArc(100, 1024);
            shiftRed();
            green.addSplitArc(-90, 1024);
            blue.addArc(80);
            blue.addSplitArc(-80, 1024);
            blue.applyContrast(0, 80);
            blue.smooth(60);
            break;
        case 6:
            tone.addArc(300);
            shiftRed();
            green.addSplitArc(-90, 1024);
            blue.addArc(200);
            blue.applyContrast(400, 70);
            blue.smooth(60);
            break;
        case 7:
            tone.addArc(200);
            tone.addSplitArc(70, 1024);
            shiftRed();
            green.addSplitArc(-190, 1024);
            blue.addArc(150);
            blue.applyContrast(750, 35);
            blue.smooth(60);
            break;
        default:
            break;
    }
    return data;
}

lumo::filtering::SharedFilter CrossProcessingFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new CrossProcessingFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
