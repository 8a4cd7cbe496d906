/*
 * Builds the model around a newly made filter, adding the picture choice first and then five
 * mirrored parameters.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/DarkenLightenCenterModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DarkenLightenCenter.h"

namespace lumo {
namespace pluginfilter {

DarkenLightenCenterModel::DarkenLightenCenterModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new DarkenLightenCenterFilter(true)),
                  true) {
    // Neither entry names a group, so the two shapes form one plain list, told apart by label and
    // picture.
    addChoice(*this, "shape", "Shape",
              {{"1", nullptr, "DLC-Popup1"}, {"2", nullptr, "DLC-Popup2"}});
    // Only the two position rows set the third field; the other three take its default.
    addMirrored(*this, {{"brightness_center", "Center Luminosity"},
                        {"brightness_border", "Border Luminosity"},
                        {"centerSize", "Center Size"},
                        {"vignetteCenterX", "Vignette X", true},
                        {"vignetteCenterY", "Vignette Y", true}});
}

DarkenLightenCenterModel::~DarkenLightenCenterModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
