#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The product's folder in the user's preferences (its files path below the preferences
// folder, with a trailing "/"), and the preset folders in it.
text::FastString<char> presetUserFilesFolder();
text::FastString<char> userPresetsFolder();
text::FastString<char> importedPresetsFolder();
text::FastString<char> presetListsFolder();
// The product's internal name followed by "_preset": the root of its preset files.
text::FastString<char> presetRootName();

}  // namespace lumo::plugin_common
