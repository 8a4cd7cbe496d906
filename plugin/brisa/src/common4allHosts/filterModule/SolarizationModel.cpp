/*
 * Sets up the solarization controls on a filter created in the constructor's initialiser, with the
 * grouped method list ahead of the two sliders. A name the filter lacks makes construction throw.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/SolarizationModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Solarization.h"

namespace lumo {
namespace pluginfilter {

SolarizationModel::SolarizationModel() : FilterModel(SolarizationFilter::create(true), true) {
    // Labels restart at 1 in the second group while the keys run on to 12: "1" under "Black and
    // White" is the seventh entry and has the key "Solarization-Popup7". A moved entry must take
    // its key along.
    addChoice(*this, "method", "Method",
              {{"1", "Color", "Solarization-Popup1"},
               {"2", nullptr, "Solarization-Popup2"},
               {"3", nullptr, "Solarization-Popup3"},
               {"4", nullptr, "Solarization-Popup4"},
               {"5", nullptr, "Solarization-Popup5"},
               {"6", nullptr, "Solarization-Popup6"},
               {"1", "Black and White", "Solarization-Popup7"},
               {"2", nullptr, "Solarization-Popup8"},
               {"3", nullptr, "Solarization-Popup9"},
               {"4", nullptr, "Solarization-Popup10"},
               {"5", nullptr, "Solarization-Popup11"},
               {"6", nullptr, "Solarization-Popup12"}});
    addMirrored(*this, {{"saturation", "Saturation"}, {"time", "Elapsed Time"}});
}

SolarizationModel::~SolarizationModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
