/*
 * Two helpers for film and grain models: one adds a list parameter with numbered entries, the
 * other changes the texts beside a slider that the model already has.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/FilmModelParameters.h"

#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

void addNumberedList(lumo::filtermodule::FilterModel& model, const char* name, const char* label,
                     int count) {
    ParameterDescription description;
    description.label = lumo::i18n::translate(String(label));
    // k is the label, one ahead of the value: a count of 12 gives "1" to "12" for 0 to 11. A count
    // of zero adds the parameter with an empty list.
    for (int k = 1; k <= count; ++k) {
        description.entries.push_back(ParameterDescription::Entry(String(std::to_string(k).c_str()),
                                                                  String(), String(), 0.0f));
    }
    // A refused parameter ends the calling constructor with an exception that carries its name.
    if (!model.addIntFilterParameter(String(name), description)) {
        throw lumo::imaging::ImagingException(
            lumo::imaging::ImagingException::RenderingError,
            std::string("The effect's filter has no parameter \"") + name + "\"",
            "plugin/brisa/src/common4allHosts/filterModule/FilmModelParameters");
    }
}

void setSliderTexts(lumo::filtermodule::FilterModel& model, const char* name, const char* caption,
                    const char* fixedText) {
    // The lookup result is used unchecked, so the parameter must have been added before this call.
    ParameterDescription& shown = model.findParameter(String(name))->uiinfo();
    shown.leftLabel = lumo::i18n::translate(String(caption));
    // Null leaves the right label as it was.
    if (fixedText) {
        shown.rightLabel = lumo::i18n::translate(String(fixedText));
    }
}

}  // namespace pluginfilter
}  // namespace lumo
