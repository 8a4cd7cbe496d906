/*
 * Connects five curve parameters and an opacity parameter to one shared filter. The constructor
 * creates the curve parameters from a table, then subscribes to each one's change signal. A change
 * runs lacDataChanged, which looks the value up by name and writes it to the matching filter
 * channel.
 */
#include "plugin/common/filtering/LevelsAndCurvesModel.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/common/filtering/LacDataParameter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::String;

// The order is that of creation, not of channel numbers: the second entry drives channel 4, the
// third channel 1.
const LacCurveParameter kLacCurveParameters[5] = {{"lacdataRGB", 0},
                                                  {"lacdataSmartBrightness", 4},
                                                  {"lacdataR", 1},
                                                  {"lacdataG", 2},
                                                  {"lacdataB", 3}};

LevelsAndCurvesModel::LevelsAndCurvesModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(
                      new lumo::filtering::LevelsAndCurvesFilter2(true)),
                  true) {
    lumo::filtermodule::ParameterDescription description;
    description.label = lumo::i18n::translate(String("Adjust curve"));
    for (const LacCurveParameter& curve : kLacCurveParameters) {
        addParameter(new LacDataParameter(String(curve.name), description));
    }
    // Runs after the creation loop because getValue finds a parameter by name. The lambda copies
    // channel and name, which end with each iteration, but holds a raw this.
    for (const LacCurveParameter& curve : kLacCurveParameters) {
        const String name(curve.name);
        const int channel = curve.channel;
        _lacDataConnections.push_back(getValue(name)->changed().connect(
            lumo::util::Function0<void>([this, channel, name] { lacDataChanged(channel, name); })));
    }
    // Sliders show the percentage as it is.
    if (lumo::filtermodule::ParameterBase* opacity = addFilterParameter(
            String("strength"), lumo::i18n::translate(String("Opacity")), String())) {
        opacity->uiinfo().displayScale = 1.0f;
    }
}

// Disconnects before the members and the base go away, so no signal reaches a half-destroyed model
// through the captured this.
LevelsAndCurvesModel::~LevelsAndCurvesModel() {
    for (lumo::util::Connection& connection : _lacDataConnections) {
        connection.disconnect();
    }
}

void LevelsAndCurvesModel::lacDataChanged(int channel, const String& parameterName) {
    const auto* value = dynamic_cast<const LacDataValue*>(getValue(parameterName));
    // A missing parameter or one of another type leaves the filter untouched.
    if (!value) {
        LUMO_FAIL("value");
        return;
    }
    lumo::filtering::setCurveChannel(*getFilter()->writeLock(), channel, value->get());
}

}  // namespace pluginfilter
}  // namespace lumo
