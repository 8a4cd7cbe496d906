/*
 * Sets up the paper-toning controls on a filter created in the constructor's initialiser: first
 * the tone list, then the sliders, each checked against the filter by name.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/PaperTonerModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PaperToner.h"

namespace lumo {
namespace pluginfilter {

PaperTonerModel::PaperTonerModel() : FilterModel(PaperTonerFilter::create(true), true) {
    // With no captions the eight entries form one ungrouped list, where label, key and place
    // agree: "3" is the third entry and has the key "PaperToner-Popup3".
    addChoice(*this, "method", "Paper Tone",
              {{"1", nullptr, "PaperToner-Popup1"},
               {"2", nullptr, "PaperToner-Popup2"},
               {"3", nullptr, "PaperToner-Popup3"},
               {"4", nullptr, "PaperToner-Popup4"},
               {"5", nullptr, "PaperToner-Popup5"},
               {"6", nullptr, "PaperToner-Popup6"},
               {"7", nullptr, "PaperToner-Popup7"},
               {"8", nullptr, "PaperToner-Popup8"}});
    addMirrored(*this, {{"strength", "Strength"},
                        {"texture", "Texture"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

PaperTonerModel::~PaperTonerModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
