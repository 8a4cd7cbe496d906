#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/stylebrowser/PresetDataController.h"
#include "plugin/common/stylebrowser/PresetTag.h"

namespace lumo::kelda {

// Tessel's preset library shows a fixed row of tags: its own preset categories and the two
// personal tags, always in this order, whatever other tags the presets carry.
//
// The tags of `presets` named "All", "Realistic", "Architecture", "Landscape", "Artistic",
// "Surreal", "RecentlyUsed" and "Favorites", in that order; a name without a tag is left out
// without a gap. Names are matched byte for byte.
std::vector<plugin_common::PresetTag::Ptr> keldaPresetLibraryTags(
    const plugin_common::PresetDataController& presets);

// The style-sheet entry of a tag's button: the personal tags "RecentlyUsed" and "Favorites"
// are set in italics ("PresetTagButtonItalics"), every other tag as "PresetTagButton".
const char* keldaPresetTagButtonStyle(const text::FastString<char>& tagName);

}  // namespace lumo::kelda
