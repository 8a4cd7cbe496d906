/*
 * Builds the preset folder paths and the root name from the constants store, which is looked up
 * anew on each call; the three preset folders lie below one base folder.
 */
#include "plugin/common/stylebrowser/PresetFolders.h"

#include <string>

#include "common/libs/stdlib/filesystem/Path.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/io/SettingsLocations.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

util::SharedPtr<PluginConstantsStore> constants() {
    return PluginConstantsStore::Instance().lock();
}

}  // namespace

String presetUserFilesFolder() {
    // Without a store the preferences folder alone is the base.
    const auto store = constants();
    const String files = store.isNull() ? String() : store->PLUGINUSERFILESPATH();
    return String(std::string(userPreferencesFolder().c_str()) + files.c_str());
}

// Appends the name with no separator of its own, so the base folder has to end in "/".
String userPresetsFolder() {
    return String(std::string(presetUserFilesFolder().c_str()) + "UserPresets");
}

String importedPresetsFolder() {
    return String(std::string(presetUserFilesFolder().c_str()) + "ImportedPresets");
}

String presetListsFolder() {
    return filesystem::pathJoin(presetUserFilesFolder(), String("Favorites"));
}

String presetRootName() {
    const auto store = constants();
    return String(std::string(store.isNull() ? "" : store->PLUGINNAMEINTERN().c_str()) + "_preset");
}

}  // namespace lumo::plugin_common
