/*
 * Builds two fog models in the same way: a new filter goes to the base class, then a picture list
 * of four methods is added, then the mirrored sliders.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/FogModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Fog.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFog.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;

FogModel::FogModel() : FilterModel(Filter::makeSharedFilter(new FogFilter(true)), true) {
    // The labels are bare numbers, so the picture named in the third field is what shows the user
    // how the methods differ.
    addChoice(*this, "method", "Method",
              {{"1", nullptr, "Fog-Popup1"},
               {"2", nullptr, "Fog-Popup2"},
               {"3", nullptr, "Fog-Popup3"},
               {"4", nullptr, "Fog-Popup4"}});
    addMirrored(*this, {{"strength", "Intensity"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

FogModel::~FogModel() = default;

GraduatedFogModel::GraduatedFogModel()
    : FilterModel(Filter::makeSharedFilter(new GraduatedFogFilter(true)), true) {
    // Same labels as in the plain fog but with pictures of its own, so the two lists cannot be
    // swapped.
    addChoice(*this, "method", "Fog Method",
              {{"1", nullptr, "GradFog-Popup1"},
               {"2", nullptr, "GradFog-Popup2"},
               {"3", nullptr, "GradFog-Popup3"},
               {"4", nullptr, "GradFog-Popup4"}});
    // The shift is spelled "vShift" here, while the models in GraduatedModels.cpp use "vshift".
    // Rows copied between them need the name that their own filter uses.
    addMirrored(*this, {{"opacity", "Opacity"},
                        {"blend", "Blend"},
                        {"vShift", "Vertical Shift"},
                        {"rotation", "Rotation"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

GraduatedFogModel::~GraduatedFogModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
