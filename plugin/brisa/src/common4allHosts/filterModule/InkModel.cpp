/*
 * Builds the model around a newly created filter, adding a picture list of colour sets and then
 * three mirrored sliders.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/InkModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Ink.h"

namespace lumo {
namespace pluginfilter {

InkModel::InkModel() : FilterModel(InkFilter::create(true), true) {
    // No row names a group, so the eleven sets form one continuous list. Label and picture number
    // agree in each row, from "1" with "Ink-Popup1" to "11" with "Ink-Popup11", and a new row
    // should keep them in step.
    addChoice(*this, "colorstyle", "Color Set",
              {{"1", nullptr, "Ink-Popup1"},
               {"2", nullptr, "Ink-Popup2"},
               {"3", nullptr, "Ink-Popup3"},
               {"4", nullptr, "Ink-Popup4"},
               {"5", nullptr, "Ink-Popup5"},
               {"6", nullptr, "Ink-Popup6"},
               {"7", nullptr, "Ink-Popup7"},
               {"8", nullptr, "Ink-Popup8"},
               {"9", nullptr, "Ink-Popup9"},
               {"10", nullptr, "Ink-Popup10"},
               {"11", nullptr, "Ink-Popup11"}});
    addMirrored(*this, {{"strength", "Strength"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

InkModel::~InkModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
