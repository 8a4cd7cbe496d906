/*
 * Stores the registered settings locations behind a mutex and supplies the helpers that opening a
 * settings file needs: the base folders, a check for missing names and the rescue of an unreadable
 * file. Registration must come before any settings file is opened, as the stored names start out
 * empty.
 */
#include "plugin/common/io/SettingsLocations.h"

#include <sys/stat.h>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "eos/src/Core/SpecialFolders.h"

namespace lumo::plugin_common {

namespace {

using Lock = thread::ScopedLock<thread::Mutex>;

// The mutex and the locations are never freed, so settings files closed during program exit can
// still use them.
thread::Mutex& locationsLock() {
    static thread::Mutex* mutex = new thread::Mutex;
    return *mutex;
}

SettingsLocations& stored() {
    static auto* locations = new SettingsLocations;
    return *locations;
}

}  // namespace

void setSettingsLocations(const SettingsLocations& locations) {
    Lock lock(locationsLock());
    stored() = locations;
}

SettingsLocations settingsLocations() {
    Lock lock(locationsLock());
    return stored();
}

text::FastString<char> userPreferencesFolder() {
    return eos::SpecialFolders::myPreferences();
}

text::FastString<char> machinePreferencesFolder() {
    return eos::SpecialFolders::globalPreferences();
}

void requireSettingsNames(const text::FastString<char>& folder,
                          const text::FastString<char>& fileName) {
    if (folder.empty() || fileName.empty()) {
        throw filesystem::FSException(text::FastString<char>(
            "The settings file has no folder or file name: its locations are not registered",
            text::MrmStatic));
    }
}

bool keepUnreadableFileAside(const text::FastString<char>& path) {
    struct stat status {};
    // A failed `stat` counts like a directory or device: nothing is moved, and the caller must not
    // write over the path.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        LUMO_LOGF(WARNING, "The unreadable settings file '%*' is no regular file: it stays.") %
            path;
        return false;
    }
    const text::FastString<char> aside = path + ".bad";
    try {
        filesystem::move(path, aside);
        LUMO_LOGF(INFO, "The unreadable settings file was kept as '%*'.") % aside;
        return true;
    } catch (const std::exception& error) {
        // A failed move becomes false instead of an exception, because callers write a fresh file
        // only after true.
        LUMO_LOGF(WARNING, "The unreadable settings file '%*' cannot be kept aside: %*") % path %
            text::FastString<char>(error.what(), text::MrmCopy);
        return false;
    }
}

}  // namespace lumo::plugin_common
