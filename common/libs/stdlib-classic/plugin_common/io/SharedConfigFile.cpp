/*
 * Picks the settings file in the constructor, loads it, and saves it again in the destructor if
 * the mode is ReadWrite. The machine's folder is tried in a block of its own, so an exception
 * there still leads on to the user's folder. The second block covers loading and creating, and a
 * failure in it leaves an object that can still be used with default values.
 */
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/plugin_common/base/PluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/UnreadableFile.h"

#include <exception>

namespace lumo {
namespace plugin_common {

using filesystem::normalizePath;
using filesystem::pathJoin;

SharedConfigFile::SharedConfigFile(AccessMode mode) : _mode(mode) {
    const util::SharedPtr<PluginConstantsStore> constants = PluginConstantsStore::getInstance();
    LUMO_PLUGIN_ASSERT(constants);
    if (!constants) {
        return;
    }
    const bool readWrite = _mode == ReadWrite;
    const String fileName = constants->ORVECONFIGFILENAME();
    const String machineFolder = pathJoin(normalizePath(eos::SpecialFolders::globalPreferences()),
                                          normalizePath(constants->ORVEFILEPATH()));
    // Stays empty if the machine's file is refused or an exception cuts the search short; that
    // sends the next block to the user's folder.
    String file;
    try {
        if (filesystem::exists(machineFolder) || readWrite) {
            if (!filesystem::exists(machineFolder)) {
                filesystem::createDirectory(machineFolder);
            }
            const String machineFile = pathJoin(machineFolder, fileName);
            if (filesystem::canAccessRW(machineFile)) {
                file = machineFile;
            }
        }
    } catch (const std::exception& error) {
        LUMO_LOG(debug::LOG_INFO, "The suite's machine folder cannot be used: %*") % error.what();
    }
    try {
        if (file.empty()) {
            const String userFolder = pathJoin(normalizePath(eos::SpecialFolders::myPreferences()),
                                               normalizePath(constants->ORVEFILEPATH()));
            if (readWrite && !filesystem::exists(userFolder)) {
                filesystem::createDirectory(userFolder);
            }
            file = pathJoin(userFolder, fileName);
        }
        if (filesystem::exists(file)) {
            // The order of the conditions matters: a ReadOnly object stops before the rename, and
            // a fresh file is written only once the unreadable one is out of the way. A ReadOnly
            // object with no file at all just keeps its empty content.
            if (!loadFromFile(file) && readWrite && keepUnreadableFileAside(file)) {
                writeToFile(file, true);
            }
        } else if (readWrite) {
            writeToFile(file, true);
        }
    } catch (const std::exception& error) {
        LUMO_LOG(debug::LOG_WARNING, "The suite's settings file cannot be opened: %*") %
            error.what();
    }
}

SharedConfigFile::~SharedConfigFile() {
    if (_mode == ReadWrite) {
        writeToFile(true);
    }
}

}  // namespace plugin_common
}  // namespace lumo
