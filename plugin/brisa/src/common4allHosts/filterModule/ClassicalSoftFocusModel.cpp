/*
 * Sets up the controls of the classical soft focus: the base class receives the new filter first,
 * then the constructor adds the list of looks and five sliders to it.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/ClassicalSoftFocusModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ClassicalSoftFocus.h"

namespace lumo {
namespace pluginfilter {

ClassicalSoftFocusModel::ClassicalSoftFocusModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new ClassicalSoftFocusFilter(true)),
                  true) {
    // A null second member keeps a row under the heading above it. The texts 1 to 3 occur in both
    // groups, so the text alone does not identify a look.
    addChoice(*this, "method", "Method",
              {{"1", "Soft Focus", "CSF-Popup1"},
               {"2", nullptr, "CSF-Popup2"},
               {"3", nullptr, "CSF-Popup3"},
               {"1", "Diffusion", "CSF-Popup1"},
               {"2", nullptr, "CSF-Popup2"},
               {"3", nullptr, "CSF-Popup3"}});
    addMirrored(*this, {{"diffuse", "Diffused Detail"},
                        {"strength", "Strength"},
                        {"brightness", "Brightness"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

ClassicalSoftFocusModel::~ClassicalSoftFocusModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
