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
    struct Ranged {
        const char* name;
        const char* label;
        float minimum;
        float maximum;
    };
    const Ranged sliders[] = {{"strengthFactor", "Detail Extractor", 0, 85},
                              {"contrast", "Contrast", -50, 100},
                              {"saturation", "Saturation", -50, 100}};
    for (const Ranged& r : sliders) {
        const Shown shown[] = {{r.name, r.label, -1, kPercent, nullptr, true}};
        addShown(*this, shown);
        ParameterDescription& d = findParameter(String(r.name))->uiinfo();
        d.sliderMinimum = r.minimum;
        d.sliderMaximum = r.maximum;
    }
    ParameterDescription radius;
    radius.label = lumo::i18n::translate(String("Effect Radius"));
    for (const char* entry : {"Fine", "Normal", "Large"}) {
        radius.entries.push_back(ParameterDescription::Entry(lumo::i18n::translate(String(entry)),
                                                             String(), String(), 0.0f));
    }
    addIntFilterParameter(String("DiameterComboBox"), radius);
    const Shown protection[] = {{"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                                {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(*this, protection);
}

BringOutDetailsModel::~BringOutDetailsModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
