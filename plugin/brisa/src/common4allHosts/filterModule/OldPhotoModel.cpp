/*
 * Sets up the old-photo controls on a filter created in the constructor's initialiser. The style
 * list goes in first and the sliders follow, in the order written, and a name the filter lacks
 * makes construction throw.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/OldPhotoModel.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/OldPhoto.h"

namespace lumo {
namespace pluginfilter {

OldPhotoModel::OldPhotoModel() : FilterModel(OldPhotoFilter::create(true), true) {
    // A caption stands only on the first entry of its group. Labels restart at 1 in the second
    // group, so the key tells the two apart: colour "1" is the seventh entry, with key
    // "OldPhoto-PopupC1".
    addChoice(*this, "style", "Style",
              {{"1", "Black and White", "OldPhoto-PopupBW1"},
               {"2", nullptr, "OldPhoto-PopupBW2"},
               {"3", nullptr, "OldPhoto-PopupBW3"},
               {"4", nullptr, "OldPhoto-PopupBW4"},
               {"5", nullptr, "OldPhoto-PopupBW5"},
               {"6", nullptr, "OldPhoto-PopupBW6"},
               {"1", "Color", "OldPhoto-PopupC1"},
               {"2", nullptr, "OldPhoto-PopupC2"},
               {"3", nullptr, "OldPhoto-PopupC3"},
               {"4", nullptr, "OldPhoto-PopupC4"},
               {"5", nullptr, "OldPhoto-PopupC5"},
               {"6", nullptr, "OldPhoto-PopupC6"}});
    addMirrored(*this, {{"grain", "Grain"},
                        {"brightness", "Brightness"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

OldPhotoModel::~OldPhotoModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
