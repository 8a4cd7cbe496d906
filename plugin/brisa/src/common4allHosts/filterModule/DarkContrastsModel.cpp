/*
 * Builds the model around a newly made filter: the base class receives the filter first, and the
 * constructor body then adds six sliders from a single table.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/DarkContrastsModel.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DarkContrastsFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

DarkContrastsModel::DarkContrastsModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new brisa::DarkContrastsFilter(true)),
                  true) {
    // The protection rows give no range and so fall back on the defaults of Shown. Brightness,
    // contrast and saturation run from -100 to only 50, so zero is not the middle of their display
    // range.
    const Shown sliders[] = {
        {"strengthFactor", "Dark Detail Extractor", -1, kPercent, nullptr, true, 0, 100},
        {"brightness", "Brightness", -1, kPercent, nullptr, true, -100, 50},
        {"contrast", "Contrast", -1, kPercent, nullptr, true, -100, 50},
        {"saturation", "Saturation", -1, kPercent, nullptr, true, -100, 50},
        {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
        {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, sliders);
}

DarkContrastsModel::~DarkContrastsModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
