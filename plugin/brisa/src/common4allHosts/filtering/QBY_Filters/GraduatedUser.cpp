/*
 * Tints an image along a rotated gradient with a colour given as three parameters. createData
 * turns the colour and the two protections into step tables, next to a ramp and a tone weight.
 * mapRows hands these tables to the shared tintRow together with the rotation and opacity, which
 * come from the kernel and so play no part in building the tables.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedUser.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFilters.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace graduateduser {

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    graduatedfilters::tintRow(rows, ramp, bands, weight, kernel[0], kernel[1]);
}

}  // namespace graduateduser

GraduatedUserFilterCPU::GraduatedUserFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"rotation", 1.8f, 0.0f, 3.6f},
                                   {"vshift", 0.64f, 0.0f, 1.0f},
                                   {"blend", 1.0f, 0.0f, 1.0f},
                                   {"opacity", 0.37f, 0.0f, 1.0f},
                                   {"advancedColor_Red", 137.0f / 255.0f, 0.0f, 1.0f},
                                   {"advancedColor_Green", 0.0f, 0.0f, 1.0f},
                                   {"advancedColor_Blue", 0.0f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads these by index, so the order is fixed. The factor 255 brings the 0 to 1
    // colours to the scale on which 128 is neutral there.
    setKeyParameters({String("vshift"),
                      String("blend"),
                      {String("advancedColor_Red"), 255.0f},
                      {String("advancedColor_Green"), 255.0f},
                      {String("advancedColor_Blue"), 255.0f},
                      String("protect_shadows"),
                      String("protect_hilights")});
    setKernelParameters({String("rotation"), String("opacity")});
}

ColourEffectData* GraduatedUserFilterCPU::createData(const std::vector<int32_t>& key) const {
    // Each protection is divided on its own, so a value below 10 has no effect. Highlights at 100
    // give d = 10 and lower every band value by 300; shadows at 100 raise them by 300.
    const int32_t d = key[6] / 10 - key[5] / 10;
    int32_t first[3];
    int32_t second[3];
    for (int c = 0; c < 3; ++c) {
        const int32_t colour = key[2 + c];
        // With d = 0 a colour of 137 gives 30 * (9 / 5) = 30 here and 30 * (9 / 2) = 120 in the
        // second band; a colour of 0 gives -750 and -1920.
        first[c] = 30 * ((colour - 128) / 5 - d);
        second[c] = 30 * ((colour - 128) / 2 - d);
    }
    auto* data = new graduateduser::QBYPreprocessData();
    buildGradientRamp(data->ramp, key[0], key[1], 20000);
    buildMidToneWeight(data->weight);
    buildSteps(data->bands, first, second);
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
