/*
 * Sets up the reflector's controls on a new filter: the method list is built by hand and added
 * first, then the light's sliders are mirrored by name. Either step throws if the filter lacks a
 * parameter, so no model comes out of a failed construction.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/ReflectorEffectsModel.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "imaging/ImagingException.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ReflectorEffects.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

ReflectorEffectsModel::ReflectorEffectsModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new ReflectorEffectsFilter(true)),
                  true) {
    // The methods are named, so their texts are translated as well.
    ParameterDescription method;
    method.label = lumo::i18n::translate(String("Method"));
    // The entries have no key and no caption, so order alone tells them apart: "Gold" is at
    // position 0, "Soft Gold" at 1 and "Silver" at 2.
    for (const char* name : {"Gold", "Soft Gold", "Silver"}) {
        method.entries.push_back(ParameterDescription::Entry(lumo::i18n::translate(String(name)),
                                                             String(), String(), 0.0f));
    }
    // A refused add is reported here because this call bypasses addChoice, which would have thrown
    // by itself.
    if (!addIntFilterParameter(String("effect"), method)) {
        throw lumo::imaging::ImagingException(
            lumo::imaging::ImagingException::RenderingError,
            "The effect's filter has no parameter \"effect\"",
            "plugin/brisa/src/common4allHosts/filterModule/ReflectorEffectsModel");
    }
    addMirrored(*this, {{"brightness", "Light Intensity"},
                        {"falloff", "Light Falloff"},
                        {"position", "Position"},
                        {"rotation", "Source Direction"}});
}

ReflectorEffectsModel::~ReflectorEffectsModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
