/*
 * Picks the tags the preset library shows by looking up a fixed list of names in the preset data,
 * and chooses each button's style from the tag's name.
 */
#include "plugin/kelda/src/common4allHosts/gui/KeldaPresetLibraryTags.h"

namespace lumo::kelda {

namespace {

// The order here is the order on screen; reordering or adding a name changes the row directly.
const char* const kTagNames[] = {"All",      "Realistic", "Architecture", "Landscape",
                                 "Artistic", "Surreal",   "RecentlyUsed", "Favorites"};

bool isPersonalTag(const text::FastString<char>& name) {
    return name == "RecentlyUsed" || name == "Favorites";
}

}  // namespace

std::vector<plugin_common::PresetTag::Ptr> keldaPresetLibraryTags(
    const plugin_common::PresetDataController& presets) {
    std::vector<plugin_common::PresetTag::Ptr> tags;
    for (const char* name : kTagNames) {
        const plugin_common::PresetTag::Ptr tag =
            presets.tagByName(text::FastString<char>(name, text::MrmStatic));
        // Skipping a null tag keeps null pointers out of the result.
        if (tag) {
            tags.push_back(tag);
        }
    }
    return tags;
}

const char* keldaPresetTagButtonStyle(const text::FastString<char>& tagName) {
    return isPersonalTag(tagName) ? "PresetTagButtonItalics" : "PresetTagButton";
}

}  // namespace lumo::kelda
