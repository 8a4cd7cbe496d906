#include "plugin/brisa/src/common4allHosts/filterModule/KeyModels.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/HighKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LowKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

namespace {

void addKeySliders(lumo::filtermodule::FilterModel& model, const char* amplifyLabel) {
    const Shown sliders[] = {{"glow", "Add Glow", -1, kPercent, nullptr},
                             {"saturation", "Saturation", -1, kPercent, nullptr},
                             {"strength", "Effect Strentgh", -1, kPercent, nullptr},
                             {"amplify", amplifyLabel, -1, kPercent, nullptr},
                             {"protect_shadows", "Shadows", -1, kPercent, nullptr, true},
                             {"protect_hilights", "Highlights", -1, kPercent, nullptr, true}};
    addShown(model, sliders);
}

}  // namespace

HighKeyModel::HighKeyModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new HighKeyFilter(true)), true) {
    addKeySliders(*this, "Amplify Whites");
}

HighKeyModel::~HighKeyModel() = default;

LowKeyModel::LowKeyModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new LowKeyFilter(true)), true) {
    addKeySliders(*this, "Amplify Blacks");
}

LowKeyModel::~LowKeyModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
