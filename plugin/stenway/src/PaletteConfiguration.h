#pragma once

#include <map>
#include <string>

// The palette's files read at start-up: settings, installation file, language, localisation
// and the product table. Nothing is written.
void ReadPaletteConfiguration();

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

// The folder that holds the palette's bundle.
std::string InstallationFolder();
