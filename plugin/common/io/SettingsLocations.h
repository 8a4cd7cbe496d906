#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The folder and file names of the settings files, each folder with a leading and trailing
// "/". The product's constants store registers them when it is stored (its
// `PLUGINUSERFILESPATH`, `MAINCONFIGFILENAME`, `ORVAFILEPATH`, `ORVACONFIGFILENAME`), so that
// the files here need not reach up to it.
struct SettingsLocations {
    text::FastString<char> productFolder;
    text::FastString<char> productFileName;
    text::FastString<char> suiteFolder;
    text::FastString<char> suiteFileName;
};

void setSettingsLocations(const SettingsLocations& locations);
SettingsLocations settingsLocations();

// The user's preferences folder ($XDG_CONFIG_HOME, default ~/.config) and the machine's
// (the first of $XDG_CONFIG_DIRS, default /etc/xdg).
text::FastString<char> userPreferencesFolder();
text::FastString<char> machinePreferencesFolder();

// Throws filesystem::FSException when the folder or the file name of a settings file is
// empty: the locations were never registered, and the joined path would name a preferences
// folder itself.
void requireSettingsNames(const text::FastString<char>& folder,
                          const text::FastString<char>& fileName);

// Renames a settings file that could not be read to the same name with ".bad" appended
// (replacing an older one), so that a fresh file does not destroy it. Only a regular file is
// moved. False, with a warning, when it is none or cannot be moved: it must then stay as it is.
bool keepUnreadableFileAside(const text::FastString<char>& path);

}  // namespace lumo::plugin_common
