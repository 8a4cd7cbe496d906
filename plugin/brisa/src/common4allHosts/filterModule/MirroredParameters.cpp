/*
 * Adds filter parameters to a model by name, either as plain mirrored controls or as a choice
 * list. Each name is looked up in the model's filter first, and a failed lookup or a refused add
 * ends in the same exception. Thrown inside a model's constructor, it ends construction, so rows
 * added before it vanish with the model.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"

#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::FilterModel;
using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

namespace {

[[noreturn]] void missing(const char* name) {
    throw lumo::imaging::ImagingException(
        lumo::imaging::ImagingException::RenderingError,
        std::string("The effect's filter has no parameter \"") + name + "\"",
        "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters");
}

// A model without a filter counts as lacking the parameter. The read lock is a temporary of the
// condition and is gone before anything is thrown or added.
void requireParameter(const FilterModel& model, const char* name) {
    const lumo::filtering::SharedFilter filter = model.getFilter();
    if (!filter || filter->readLock()->parameterIndex(String(name), false) < 0) {
        missing(name);
    }
}

}  // namespace

void addMirrored(FilterModel& model, std::initializer_list<Mirrored> rows) {
    for (const Mirrored& row : rows) {
        requireParameter(model, row.name);
        const String label =
            row.literal ? String(row.label) : lumo::i18n::translate(String(row.label));
        if (!model.addFilterParameter(String(row.name), label, String())) {
            missing(row.name);
        }
    }
}

void addChoice(FilterModel& model, const char* name, const char* label,
               std::initializer_list<Choice> entries) {
    requireParameter(model, name);
    ParameterDescription description;
    description.label = lumo::i18n::translate(String(label));
    for (const Choice& entry : entries) {
        // A null caption becomes an empty string and is never passed to the translation.
        const String caption =
            entry.caption ? lumo::i18n::translate(String(entry.caption)) : String();
        const String label =
            entry.translated ? lumo::i18n::translate(String(entry.label)) : String(entry.label);
        description.entries.push_back(
            ParameterDescription::Entry(label, String(entry.key), caption, 0.0f));
    }
    if (!model.addIntFilterParameter(String(name), description)) {
        missing(name);
    }
}

}  // namespace pluginfilter
}  // namespace lumo
