#include "plugin/common/io/SettingsLocations.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "eos/src/Core/SpecialFolders.h"

namespace lumo::plugin_common {

namespace {

using Lock = thread::ScopedLock<thread::Mutex>;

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

bool keepUnreadableFileAside(const text::FastString<char>& path) {
    const text::FastString<char> aside = path + ".bad";
    try {
        filesystem::move(path, aside);
        LUMO_LOGF(INFO, "The unreadable settings file was kept as '%*'.") % aside;
        return true;
    } catch (const std::exception& error) {
        LUMO_LOGF(WARNING, "The unreadable settings file '%*' cannot be kept aside: %*") % path %
            text::FastString<char>(error.what(), text::MrmCopy);
        return false;
    }
}

}  // namespace lumo::plugin_common
