/*
 * Ties a configuration to the product's settings file for the lifetime of the object: the
 * constructor finds or creates the file and loads it, the destructor saves it. Failures reported
 * as standard exceptions while opening are logged, not passed on.
 */
#include "classic/panels/SettingsConfigFile.h"

#include <exception>
#include <string>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/UnreadableFile.h"

namespace lumo {

SettingsConfigFile::SettingsConfigFile() {
    try {
        // The product's folder of user files, below the preferences folder.
        std::string products = BasePluginConstantsStore::Values().userFilesPath.str();
        // Strips slashes at both ends: "/Corvia/Rinmoor 2/" becomes "Corvia/Rinmoor 2". A path of
        // slashes alone becomes empty.
        products.erase(0, products.find_first_not_of('/'));
        products.erase(products.find_last_not_of('/') + 1);
        const String folder = filesystem::normalizePath(
            filesystem::pathJoin(eos::SpecialFolders::myPreferences(), String(products)));
        if (!filesystem::exists(folder)) {
            filesystem::createDirectories(folder);
        }
        const String file = filesystem::normalizePath(
            filesystem::pathJoin(folder, BasePluginConstantsStore::Values().mainConfigFile));
        if (!filesystem::exists(file)) {
            writeToFile(file, true);
        } else if (!loadFromFile(file) && plugin_common::keepUnreadableFileAside(file)) {
            writeToFile(file, true);
        }
    } catch (const std::exception& error) {
        LUMO_LOG(debug::LOG_WARNING, "The product's settings file cannot be opened: %*") %
            error.what();
    }
}

SettingsConfigFile::~SettingsConfigFile() {
    // An empty name means no file was bound, so there is nowhere to save.
    if (!fileName().empty()) {
        writeToFile(true);
    }
}

}  // namespace lumo
