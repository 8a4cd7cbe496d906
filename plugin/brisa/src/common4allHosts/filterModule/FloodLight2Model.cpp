/*
 * Adds five mirrored parameters and then gives each a display range of its own. The ranges sit in
 * a separate table, matched to the parameters by name.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/FloodLight2Model.h"

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FloodLight2.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtermodule::String;

namespace {

// The numbers shown at the two ends of a slider; they go into its description and leave the
// parameter's value alone.
struct ShownRange {
    const char* name;
    float minimum;
    float maximum;
};

// Each name must also be among the mirrored parameters below, because the lookup result is
// dereferenced without a check.
constexpr ShownRange kRanges[] = {{"strengthFactor", 0.0f, 100.0f},
                                  {"light_temperature", 5100.0f, 7700.0f},
                                  {"brightness", -100.0f, 100.0f},
                                  {"contrast", 0.0f, 100.0f},
                                  {"saturation", -40.0f, 30.0f}};

}  // namespace

FloodLight2Model::FloodLight2Model()
    : FilterModel(
          lumo::filtering::Filter::makeSharedFilter(new lumo::brisa::FloodLight2Filter(true)),
          true) {
    addMirrored(*this, {{"strengthFactor", "Light Strength"},
                        {"light_temperature", "Light Temperature"},
                        {"brightness", "Brightness"},
                        {"contrast", "Contrast"},
                        {"saturation", "Saturation"}});
    // Runs after addMirrored, which creates the descriptions changed here. The reference writes
    // into the model's own description, so the temperature slider, for example, ends up with 5100
    // and 7700 as its limits.
    for (const ShownRange& range : kRanges) {
        lumo::filtermodule::ParameterDescription& shown =
            findParameter(String(range.name))->uiinfo();
        shown.sliderMinimum = range.minimum;
        shown.sliderMaximum = range.maximum;
    }
}

FloodLight2Model::~FloodLight2Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
