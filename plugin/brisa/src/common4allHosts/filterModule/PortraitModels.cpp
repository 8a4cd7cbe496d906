/*
 * Builds the models of two portrait effects by mirroring named parameters of a freshly made
 * filter. The raw pointer from `new` goes straight to makeSharedFilter, and the constructors keep
 * no other handle to it.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/PortraitModels.h"

#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DynamicSkinSoftener.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GlamourGlow.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;

GlamourGlowModel::GlamourGlowModel()
    : FilterModel(Filter::makeSharedFilter(new GlamourGlowFilter(true)), true) {
    // These labels go through the translation, while the names on the left must match the filter
    // letter for letter, "protect_hilights" included.
    addMirrored(*this, {{"glow", "Glow"},
                        {"saturation", "Saturation"},
                        {"warmth", "Glow Warmth"},
                        {"protect_shadows", "Shadows"},
                        {"protect_hilights", "Highlights"}});
}

GlamourGlowModel::~GlamourGlowModel() = default;

DynamicSkinSoftenerModel::DynamicSkinSoftenerModel()
    : FilterModel(Filter::makeSharedFilter(new DynamicSkinSoftenerFilter(true)), true) {
    // The three colour rows are marked literal, so their labels read the same in every language.
    // The remaining four are translated.
    addMirrored(*this, {{"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true},
                        {"colorReach", "Color Reach"},
                        {"details_small", "Small Details"},
                        {"details_medium", "Medium Details"},
                        {"details_large", "Large Details"}});
}

DynamicSkinSoftenerModel::~DynamicSkinSoftenerModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
