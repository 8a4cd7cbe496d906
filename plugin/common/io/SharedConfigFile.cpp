/*
 * Picks the machine's or the user's suite file, loads it on construction and, in `ReadWrite` mode,
 * writes it back on destruction. Exceptions from choosing, reading or creating the file end in the
 * constructor.
 */
#include "plugin/common/io/SharedConfigFile.h"

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "plugin/common/io/SettingsLocations.h"

namespace lumo::plugin_common {

SharedConfigFile::SharedConfigFile(AccessMode mode) : mode(mode) {
    try {
        const String file = chooseFile();
        if (filesystem::exists(file)) {
            // The mode is tested before the file is moved, so a read-only open leaves an
            // unreadable file where it is.
            if (!loadFromFile(file) && mode == ReadWrite && keepUnreadableFileAside(file)) {
                writeToFile(file, true);
            }
        } else if (mode == ReadWrite) {
            writeToFile(file, true);
        }
    } catch (const std::exception&) {
        // The configuration stays as far as it was read; reads give their defaults.
    }
}

SharedConfigFile::String SharedConfigFile::chooseFile() const {
    const SettingsLocations locations = settingsLocations();
    requireSettingsNames(locations.suiteFolder, locations.suiteFileName);
    const String machineFolder =
        filesystem::pathJoin(machinePreferencesFolder(), locations.suiteFolder);
    const String machineFile = filesystem::pathJoin(machineFolder, locations.suiteFileName);
    bool machineFolderExists = filesystem::exists(machineFolder);
    if (!machineFolderExists && mode == ReadWrite) {
        try {
            filesystem::createDirectories(machineFolder);
            machineFolderExists = true;
        } catch (const std::exception&) {
            // Without the right to create the machine folder, the choice falls through to the
            // user's folder.
            machineFolderExists = false;
        }
    }
    // Both modes ask for read and write access, so a machine file that is merely readable gives
    // way to the user's.
    if (machineFolderExists && filesystem::canAccessRW(machineFile)) {
        return machineFile;
    }
    const String userFolder = filesystem::pathJoin(userPreferencesFolder(), locations.suiteFolder);
    if (mode == ReadWrite && !filesystem::exists(userFolder)) {
        filesystem::createDirectories(userFolder);
    }
    return filesystem::pathJoin(userFolder, locations.suiteFileName);
}

SharedConfigFile::~SharedConfigFile() {
    // An empty path means no file was bound, so there is nothing to write back.
    if (mode == ReadWrite && !getPath().empty()) {
        writeToFile(String(), true);
    }
}

}  // namespace lumo::plugin_common
