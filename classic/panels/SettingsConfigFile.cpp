#include "classic/panels/SettingsConfigFile.h"

#include <exception>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/plugin_common/io/UnreadableFile.h"

namespace lumo {

SettingsConfigFile::SettingsConfigFile() {
    try {
        const String folder = filesystem::normalizePath(
            filesystem::pathJoin(eos::SpecialFolders::myPreferences(), "Corvia/Rinmoor 2"));
        if (!filesystem::exists(folder)) {
            filesystem::createDirectories(folder);
        }
        const String file = filesystem::normalizePath(filesystem::pathJoin(folder, "Rinmoor2.cfg"));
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
    if (!fileName().empty()) {
        writeToFile(true);
    }
}

}  // namespace lumo
