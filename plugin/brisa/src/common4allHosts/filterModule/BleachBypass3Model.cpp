#include "plugin/brisa/src/common4allHosts/filterModule/BleachBypass3Model.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BleachBypass3.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

BleachBypass3Model::BleachBypass3Model()
    : FilterModel(lumo::brisa::BleachBypass3Filter::create(true), true) {
    const Shown sliders[] = {
        {"brightness", "Brightness", -1, kPercent, nullptr, true, -50, 50},
        {"saturation", "Saturation", -1, kPercent, nullptr, true, -90, 20},
        {"contrast", "Contrast", -1, kPercent, nullptr, true, 20, 90},
        {"strengthFactor", "Local Contrast", -1, kPercent, nullptr, true, 0, 100}};
    addShown(*this, sliders);
    addMirrored(*this, {{"protect_shadows", "Shadows"}, {"protect_hilights", "Highlights"}});
}

BleachBypass3Model::~BleachBypass3Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
