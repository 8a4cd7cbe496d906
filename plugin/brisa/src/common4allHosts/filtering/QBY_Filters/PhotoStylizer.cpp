/*
 * Applies one of five colour looks pixel by pixel, with no blurred copy or position involved.
 * createData reads the look from the key and returns a data object of the matching class, whose
 * own mapRow then processes the rows, so the look is not tested again for each pixel. Varitone is
 * worked out here: protected tones are partly desaturated, mixed between channels through the lift
 * table and then spread from their luminance again. The other looks get their tables from
 * buildLook.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PhotoStylizer.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

namespace photostylizer {

void VaritoneData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t v = kernel[kVariantV];
    // Strength 0 to 100 gives 80 to 146, used over 50 below: a colour gain of 1.6 to 2.92.
    const int32_t a = 2 * kernel[kStrengthV] / 3 + 80;
    const IntLut& w = lift;
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const int32_t e = tone.at(p[0]);
        const int32_t s = tone.at(p[1]);
        const int32_t c = tone.at(p[2]);
        const int32_t l = (e + 2 * s + c) >> 2;
        // Each channel keeps 60 percent of its distance from the luminance; red's distance is held
        // in d because variant 1 adds it a second time.
        const int32_t d = (e - l) * 60 / 100;
        const int32_t r = l + d;
        const int32_t g = l + (s - l) * 60 / 100;
        const int32_t b = l + (c - l) * 60 / 100;
        int32_t r1;
        int32_t g1;
        int32_t b1;
        // The order of assignments inside a case matters: several channels use the finished value
        // of another, such as b1 in the red of variant 0 or r1 in the green of variant 1.
        switch (v) {
            case 0:
                b1 = w((b - w(r)) / 3 + w(g));
                r1 = w(r) + w(g) / 8 - b1 / 8;
                g1 = w(g);
                break;
            case 1:
                r1 = w(r + d - g / 8 + b / 8);
                g1 = w(g - b / 8 + r1 / 8);
                b1 = w(b);
                break;
            case 2: {
                const int32_t k = (b + 2 * g) / 3;
                // The two fractions truncate separately and come to about minus a twelfth: a
                // lifted k of 1200 gives 300 - 400 = -100.
                r1 = w(r) + w(k) / 4 + w(k) / (-3);
                g1 = w(k);
                b1 = w(b);
                break;
            }
            case 3:
                r1 = w(r);
                g1 = w(g);
                b1 = w((w(g) + 2 * b) / 3);
                break;
            case 4:
                r1 = w(r);
                b1 = w(b - w(r) / 5 + b / 8);
                g1 = w(g) + w(r) / 8 - b1 / 8;
                break;
            case 5:
                g1 = w(g + (g - w(r)) / 3);
                r1 = w(r) + g1 / 8 - w(b) / 8;
                b1 = w(b);
                break;
            default:
                r1 = w(r + (g - b) / 3);
                b1 = w(8 * b / 10);
                g1 = w(9 * g / 10) + r1 / 8 - b1 / 8;
                break;
        }
        // Luminance is taken anew, since the mixing has shifted it. With m = 1000 and a = 98, a
        // red of 1100 becomes 1196; nothing is clamped here.
        const int32_t m = (b1 + 2 * g1 + r1) >> 2;
        p[0] = m + (r1 - m) * a / 50;
        p[1] = m + (g1 - m) * a / 50;
        p[2] = m + (b1 - m) * a / 50;
    }
}

}  // namespace photostylizer

PhotoStylizerFilterCPU::PhotoStylizerFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"style", 0.0f, 0.0f, 4.0f, true},     {"strength_V", 0.28f, 0.0f, 1.0f},
        {"style_V", 0.0f, 0.0f, 6.0f, true},   {"brightness_CI", 0.5f, 0.0f, 1.0f},
        {"style_CI", 0.0f, 0.0f, 2.0f, true},  {"strength_CS", 0.5f, 0.0f, 1.0f},
        {"style_CS", 0.0f, 0.0f, 2.0f, true},  {"warmth_C", 0.8f, 0.0f, 1.0f},
        {"strength_C", 0.8f, 0.0f, 1.0f},      {"strength_R", 0.8f, 0.0f, 1.0f},
        {"style_R", 0.0f, 0.0f, 3.0f, true},   {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads these by position as key[0] to key[6]. Varitone's strength and variant are
    // absent because its tables do not depend on them.
    setKeyParameters({FilterData::String("protect_shadows"), FilterData::String("protect_hilights"),
                      FilterData::String("style"), FilterData::String("brightness_CI"),
                      FilterData::String("style_CI"), FilterData::String("style_CS"),
                      FilterData::String("style_R")});
    // Copper's saturation is 20 to 60 percent: 40 times the warmth, plus 20.
    setKernelParameters({FilterData::String("strength_V"), FilterData::String("style_V"),
                         FilterData::String("strength_CS"),
                         KernelParameter(FilterData::String("warmth_C"), 40.0f),
                         FilterData::String("strength_C"), FilterData::String("strength_R")});
}

ColourEffectData* PhotoStylizerFilterCPU::createData(const std::vector<int32_t>& key) const {
    using namespace photostylizer;
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    const int32_t look = key[2];
    if (look == Varitone) {
        auto* data = new VaritoneData();
        // The protections count from 30, where the two arguments are 100 and 0. Sliders at 0 give
        // 114 and -90, because -30 / 4 truncates to -7.
        setProtectionCurve(data->tone, 100 - (ps - 30) / 4 - (ph - 30) / 4, 3 * (ps - 30));
        data->lift.addArc(150);
        data->lift.clamp();
        data->lift.smooth(30);
        return data;
    }
    auto* data = new LookData();
    data->look = look;
    // Copper falls into the last branch and so receives the "style_R" key too.
    data->variant = look == CoolIce ? key[4] : (look == CoolSilver ? key[5] : key[6]);
    // Look and variant have to be set first, as buildLook gets them only through the data object.
    buildLook(*data, ps, ph, key[3]);
    return data;
}

lumo::filtering::SharedFilter PhotoStylizerFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new PhotoStylizerFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
