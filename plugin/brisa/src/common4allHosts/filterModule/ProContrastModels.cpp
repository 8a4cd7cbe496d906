/*
 * Fills two contrast models from tables of sliders that addShown binds to the filter's parameters.
 * The two filters use different names for the same labels, so a table fits only its own filter:
 * "Correct Color Cast" is "pro_contrast_fixcolor" in the first and "correctColorCast" in the
 * second.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/ProContrastModels.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastOption1Filter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

ProContrastOption1Model::ProContrastOption1Model()
    : FilterModel(
          lumo::filtering::Filter::makeSharedFilter(new brisa::ProContrastOption1Filter(true)),
          true) {
    // The strength is the one row not shown as a percentage, and the only one that states its own
    // range, 0 to 100. Giving it kPercent like its neighbours would change the figures the user
    // sees.
    const Shown sliders[] = {
        {"pro_contrast_fixcolor", "Correct Color Cast", -1, kPercent, nullptr, true},
        {"pro_contrast_fixbrightness", "Correct Contrast", -1, kPercent, nullptr, true},
        {"totalStrength", "Dynamic Contrast", -1, kUnscaled, nullptr, true, 0, 100},
        {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
        {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, sliders);
}

ProContrastOption1Model::~ProContrastOption1Model() = default;

ProContrastModel::ProContrastModel() : FilterModel(ProContrastFilter::create(1), true) {
    const Shown sliders[] = {
        {"correctColorCast", "Correct Color Cast", -1, kPercent, nullptr, true},
        {"correctContrast", "Correct Contrast", -1, kPercent, nullptr, true},
        {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
        {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, sliders);
}

ProContrastModel::~ProContrastModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
