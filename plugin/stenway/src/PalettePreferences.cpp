/*
 * Opens the palette's preferences for changes and writes them back, keeping the copy in
 * Palette().settings in step with the files.
 */
#include "plugin/stenway/src/PalettePreferences.h"

#include <filesystem>
#include <system_error>

#include "plugin/stenway/src/PaletteConfiguration.h"

std::unique_ptr<wxFileConfig> OpenPalettePreferences() {
    const std::string user = UserPreferencesFolder() + kPaletteSettingsFile;
    const std::string machine = std::string(kMachinePreferencesFolder) + kPaletteSettingsFile;
    return std::make_unique<wxFileConfig>("Stenway", "Corvia", wxString::FromUTF8(user),
                                          wxString::FromUTF8(machine),
                                          wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
}

void FlushPalettePreferences(wxFileConfig& preferences) {
    // A failure to create the folder is not reported here; Flush is tried all the same.
    std::error_code ignored;
    std::filesystem::create_directories(UserPreferencesFolder(), ignored);
    preferences.Flush();
    // Without this, PaletteState::setting would go on answering the old values.
    ReadPaletteSettings();
}
