/*
 * Builds three models for graduated effects, each around its own new filter. They share blend,
 * vertical shift, rotation and the two protections, and differ in where the colour or tone comes
 * from: a list of ready-made sets, three colour channels, or two tonalities. The shared rows are
 * repeated in each constructor, so a change to one of them has to be made in all three.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/GraduatedModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedNeutralDensity.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedUser.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;

GraduatedFiltersModel::GraduatedFiltersModel()
    : FilterModel(Filter::makeSharedFilter(new GraduatedFiltersFilter(true)), true) {
    // The second field names a group on its first row, and null continues that group. Labels
    // restart at "1" in each group, so a label alone does not identify a set; its place and
    // picture do. The third Coffee set, for example, follows two groups of four and is therefore
    // entry 2 * 4 + 3 = 11, with the picture "Graduated-Popup11". Inserting a row would shift all
    // later entries.
    addChoice(*this, "colorSet", "Color Set",
              {{"1", "Blue", "Graduated-Popup1"},
               {"2", nullptr, "Graduated-Popup2"},
               {"3", nullptr, "Graduated-Popup3"},
               {"4", nullptr, "Graduated-Popup4"},
               {"1", "Olive", "Graduated-Popup5"},
               {"2", nullptr, "Graduated-Popup6"},
               {"3", nullptr, "Graduated-Popup7"},
               {"4", nullptr, "Graduated-Popup8"},
               {"1", "Coffee", "Graduated-Popup9"},
               {"2", nullptr, "Graduated-Popup10"},
               {"3", nullptr, "Graduated-Popup11"},
               {"4", nullptr, "Graduated-Popup12"},
               {"1", "Orange", "Graduated-Popup13"},
               {"2", nullptr, "Graduated-Popup14"},
               {"3", nullptr, "Graduated-Popup15"},
               {"4", nullptr, "Graduated-Popup16"}});
    addMirrored(*this, {{"opacity", "Opacity"},
                        {"blend", "Blend"},
                        {"vshift", "Vertical Shift"},
                        {"rotation", "Rotation"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

GraduatedFiltersModel::~GraduatedFiltersModel() = default;

GraduatedUserModel::GraduatedUserModel()
    : FilterModel(Filter::makeSharedFilter(new GraduatedUserFilter(true)), true) {
    // The colour channels take the place of the colour set list. Their rows set the flag that the
    // other six leave at its default, as the colour rows in DuplexModel.cpp do.
    addMirrored(*this, {{"opacity", "Opacity"},
                        {"blend", "Blend"},
                        {"vshift", "Vertical Shift"},
                        {"rotation", "Rotation"},
                        {"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

GraduatedUserModel::~GraduatedUserModel() = default;

GraduatedNeutralDensityModel::GraduatedNeutralDensityModel()
    : FilterModel(Filter::makeSharedFilter(new GraduatedNeutralDensityFilter(true)), true) {
    // There is no opacity row here; the upper and lower tonality stand in its place, and the
    // remaining five rows match those of the other two models.
    addMirrored(*this, {{"upperTon", "Upper Tonality"},
                        {"lowerTon", "Lower Tonality"},
                        {"blend", "Blend"},
                        {"vshift", "Vertical Shift"},
                        {"rotation", "Rotation"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

GraduatedNeutralDensityModel::~GraduatedNeutralDensityModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
