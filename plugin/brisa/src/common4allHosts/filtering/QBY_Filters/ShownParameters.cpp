/*
 * Turns a table of slider descriptions into parameters of a filter model, row by row, and
 * overrides the model's own display settings only where a row asks for it.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtermodule::String;

void addShown(lumo::filtermodule::FilterModel& model, const Shown* table, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Shown& shown = table[i];
        const String label =
            shown.translated ? lumo::i18n::translate(String(shown.label)) : String(shown.label);
        lumo::filtermodule::ParameterBase* parameter =
            model.addFilterParameter(String(shown.name), label, String());
        // A row for which the model returns no parameter is passed over; the rows after it are
        // still added.
        if (!parameter) {
            continue;
        }
        lumo::filtermodule::ParameterDescription& description = parameter->uiinfo();
        // Zero decimals is a valid request, so only a negative count keeps what the model set.
        if (shown.decimals >= 0) {
            description.decimals = shown.decimals;
        }
        description.displayScale = shown.displayFactor;
        if (shown.unit) {
            description.unit = String(shown.unit);
        }
        if (shown.sliderMaximum > shown.sliderMinimum) {
            description.sliderMinimum = shown.sliderMinimum;
            description.sliderMaximum = shown.sliderMaximum;
        }
    }
}

}  // namespace pluginfilter
}  // namespace lumo
