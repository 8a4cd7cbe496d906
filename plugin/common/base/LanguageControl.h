#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// A language the product ships: its code (the catalogue "lng/<code>.po") and its name.
struct Language {
    text::FastString<char> code;
    text::FastString<char> name;
    bool operator==(const Language& o) const { return code == o.code && name == o.name; }
};

// Which interface language the product uses: the user's choice, else the language recorded at
// installation, else US English; never the system's. Every call reads the configuration anew.

// Loads the catalogue of the current language from the resource folder.
void initLocalization();
Language currentLanguage();
// The installation language, ignoring the user's choice.
Language defaultLanguage();
text::FastString<char> installerLanguage();
// Old and alternative codes mapped to the catalogue codes ("us" -> "en", "pt_BR" -> "pt").
text::FastString<char> mapLanguageCode(const text::FastString<char>& code);
// The listed language of the code, or US English with a warning.
Language findLanguage(const text::FastString<char>& code);
// The languages of "lng/language.cfg": lines alternate code and name; a line longer than 1,023
// characters ends the list.
std::vector<Language> availableLanguages();
// Stores the user's choice; it takes effect at the next start.
void setLanguage(const text::FastString<char>& code);

}  // namespace lumo::plugin_common
