/*
 * Wraps a newly created filter in a model and adds nine of its parameters, in table order, with a
 * single call.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/DuplexModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Duplex.h"

namespace lumo {
namespace pluginfilter {

DuplexModel::DuplexModel() : FilterModel(DuplexFilter::create(true), true) {
    // The three colour rows set the flag that keeps their labels as they are stored. The other six
    // rows leave it at its default, so a new row needs the flag only if its label is to be treated
    // like the colours'.
    addMirrored(*this, {{"strength", "Strength"},
                        {"diffusion", "Diffusion"},
                        {"saturation", "Saturation"},
                        {"contrast", "Contrast"},
                        {"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

DuplexModel::~DuplexModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
