#pragma once

#include <map>
#include <string>

// The palette's files read at start-up: settings, installation file, language, localisation
// and the product table. Nothing is written.
void ReadPaletteConfiguration();

// The user's preferences folder, ending in "/", and the machine's.
std::string UserPreferencesFolder();
constexpr const char* kMachinePreferencesFolder = "/etc/xdg/";
constexpr const char* kPaletteSettingsFile = "com.corvia.stenway.prefs";
// The palette's settings into `Palette().settings`: the user's file over the machine's.
void ReadPaletteSettings();

// Name and value lines of a settings file ("[group]" lines and "#" comments skipped); the
// first of a name wins. A missing file gives none.
std::map<std::string, std::string> ReadSettingsFile(const std::string& path);

// The translation's language, region and help language chosen by the palette's language
// table for the suite configuration's language and region.
struct LanguageChoice {
    std::string language, region, help;
};
LanguageChoice ChooseLanguage(const std::string& language, const std::string& region);
// The suite configuration's language and region ("en", "en" when it says nothing).
void ReadSuiteLanguage(const std::string& xml, std::string& language, std::string& region);

// The installed suite's version from the suite configuration "Corvia/Orvane/Orvane.cfg", the
// machine's copy in `machineFolder` before the user's in `userFolder`; empty when neither
// names one.
std::string ReadSuiteVersion(const std::string& machineFolder, const std::string& userFolder);

// The palette's bundle, and the folder that holds it.
std::string BundleFolder();
std::string InstallationFolder();
