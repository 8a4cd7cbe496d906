/*
 * Tints the image between two colours chosen by the user. The colours enter the key as 8-bit
 * numbers, userIntensities turns them into signed offsets around mid-grey, and the gradient builds
 * its tables from these. For each row the gradient runs first and the soft clip second, since the
 * gradient leaves its values unclamped.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorUser.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

namespace bicoloruser {

BiColorGradient::Intensities userIntensities(const int32_t first[3], const int32_t second[3],
                                             int32_t p, int32_t q) {
    BiColorGradient::Intensities c;
    for (int ch = 0; ch < 3; ++ch) {
        c[ch] = (first[ch] - 128) / 4;
        // The transition sums both colours, and a third of the sum less 85 keeps it within -21 to
        // 21, narrower than the -32 to 31 of the other zones. First 27 and second 130 give -25 for
        // the end, -8 here and 0 for the start.
        c[3 + ch] = ((first[ch] + second[ch]) / 3 - 85) / 4;
        c[6 + ch] = (second[ch] - 128) / 4;
    }
    BiColorGradient::protectTriples(c, p, q);
    return c;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    gradient.shiftRow(rows, kernel);
    // Runs over single channels, not pixels. The clamp to -1000 and 3000 keeps the table index
    // bounded however far the tint has pushed a value.
    for (int32_t* p = rows.rgb; p < rows.rgb + 3 * rows.count; ++p) {
        *p = softClip.at(std::clamp(*p, -1000, 3000));
    }
}

}  // namespace bicoloruser

BiColorUserFilterCPU::BiColorUserFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"rotation", 1.8f, 0.0f, 3.6f},
                                   {"vshift", 0.45f, 0.0f, 1.0f},
                                   {"blend", 0.5f, 0.0f, 1.0f},
                                   {"opacity", 0.5f, 0.0f, 1.0f},
                                   {"advancedColor_Red", 27.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green", 17.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue", 115.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Red2", 130.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green2", 85.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue2", 8.0f / 255.0f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The factor of 255 turns a colour's 0 to 1 into 0 to 255, so the default red of 27 / 255
    // arrives as 27. createData relies on the six colour entries being adjacent at key[4] to
    // key[9].
    setKeyParameters({FilterData::String("rotation"), FilterData::String("vshift"),
                      FilterData::String("blend"), FilterData::String("opacity"),
                      KernelParameter(FilterData::String("advancedColor_Red"), 255.0f),
                      KernelParameter(FilterData::String("advancedColor_Green"), 255.0f),
                      KernelParameter(FilterData::String("advancedColor_Blue"), 255.0f),
                      KernelParameter(FilterData::String("advancedColor_Red2"), 255.0f),
                      KernelParameter(FilterData::String("advancedColor_Green2"), 255.0f),
                      KernelParameter(FilterData::String("advancedColor_Blue2"), 255.0f),
                      FilterData::String("protect_shadows"),
                      FilterData::String("protect_hilights")});
    setKernelParameters({FilterData::String("rotation"), FilterData::String("opacity")});
}

ColourEffectData* BiColorUserFilterCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new bicoloruser::QBYPreprocessData();
    data->softClip.clamp();
    // The smoothing must follow the clamp, because it is the clamp's corners that it rounds off.
    data->softClip.smooth(100);
    // userIntensities reads three values from each pointer: key[4] to key[6] are the first colour
    // and key[7] to key[9] the second.
    data->gradient.build(2048 - 20 * key[1], key[2],
                         bicoloruser::userIntensities(&key[4], &key[7], key[10], key[11]), 100, 50);
    return data;
}

lumo::filtering::SharedFilter BiColorUserFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new BiColorUserFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
