/*
 * Sets up the controls of the detail extractor: the constructor gives the base class a new filter,
 * then registers three sliders, a three-step radius list and two protection sliders, in that
 * order.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/BringOutDetailsModel.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BringOutDetailsFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

BringOutDetailsModel::BringOutDetailsModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new brisa::BringOutDetailsFilter(true)),
                  true) {
    // The last two numbers in a row are the ends of the displayed range, so contrast runs from -50
    // to 100.
    const Shown sliders[] = {
        {"strengthFactor", "Detail Extractor", -1, kPercent, nullptr, true, 0, 85},
        {"contrast", "Contrast", -1, kPercent, nullptr, true, -50, 100},
        {"saturation", "Saturation", -1, kPercent, nullptr, true, -50, 100}};
    addShown(*this, sliders);
    ParameterDescription radius;
    radius.label = lumo::i18n::translate(String("Effect Radius"));
    // The order of the words fixes their positions: Fine is 0, Normal 1 and Large 2.
    for (const char* entry : {"Fine", "Normal", "Large"}) {
        radius.entries.push_back(ParameterDescription::Entry(lumo::i18n::translate(String(entry)),
                                                             String(), String(), 0.0f));
    }
    addIntFilterParameter(String("DiameterComboBox"), radius);
    // These rows stop before the range, so those members take their defaults.
    const Shown protection[] = {{"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                                {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, protection);
}

BringOutDetailsModel::~BringOutDetailsModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
