/*
 * Sets up the controls of three contrast effects. Each constructor passes a new filter to the base
 * class, then fills a local table of names, labels and scalings and registers it with one addShown
 * call, so the row order is the order of registration.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/ContrastOnlyModels.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastColorRange.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnly.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnlyFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

ContrastOnlyModel::ContrastOnlyModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new ContrastOnlyFilter(true)), true) {
    // No row gives a display range, so those members take their defaults, and all five sliders use
    // the percentage scaling.
    const Shown sliders[] = {{"brightness", "Brightness", -1, kPercent, nullptr, true},
                             {"contrast", "Contrast", -1, kPercent, nullptr, true},
                             {"saturation", "Saturation", -1, kPercent, nullptr, true},
                             {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                             {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, sliders);
}

ContrastOnlyModel::~ContrastOnlyModel() = default;

ContrastColorRangeModel::ContrastColorRangeModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new ContrastColorRangeFilter(true)),
                  true) {
    // The hue is scaled like the rest: its range of 0 to 3.6 reads as 0 to 360.
    const Shown sliders[] = {{"hue", "Color", -1, kPercent, nullptr, true},
                             {"colorContrast", "Color Contrast", -1, kPercent, nullptr, true},
                             {"brightness", "Brightness", -1, kPercent, nullptr, true},
                             {"contrast", "Contrast", -1, kPercent, nullptr, true},
                             {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                             {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, sliders);
}

ContrastColorRangeModel::~ContrastColorRangeModel() = default;

ContrastOnly2Model::ContrastOnly2Model()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new brisa::ContrastOnlyFilter2(true)),
                  true) {
    // Brightness and saturation already run from -100 to 100 in the filter, so they stay unscaled;
    // the percentage scaling would show 100 as 10000. The contrast labels do not follow the names:
    // Contrast sets standard_contrast, Contrast Only sets strength and Soft Contrast sets
    // strengthFactor.
    const Shown sliders[] = {
        {"brightness", "Brightness", -1, kUnscaled, nullptr, true},
        {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
        {"protect_hilights", "Highlights", -1, kPercent, nullptr, true},
        {"standard_contrast", "Contrast", -1, kPercent, nullptr, true},
        {"strength", "Contrast Only", -1, kPercent, nullptr, true},
        {"strengthFactor", "Soft Contrast", -1, kPercent, nullptr, true, -100.0f, 100.0f},
        {"saturation", "Saturation", -1, kUnscaled, nullptr, true}};
    addShown(*this, sliders);
}

ContrastOnly2Model::~ContrastOnly2Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
