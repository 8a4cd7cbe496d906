#pragma once

#include <memory>

#include <wx/fileconf.h>
#include <wx/string.h>

#include "plugin/keswick/app/BuiltInTexts.h"
#include "plugin/keswick/builds/KSW3BuildConstants.h"

// The stand-alone application's languages: "stored language:stored region:language:region:
// web language" entries.
extern const char* const kKeswickLanguageTable;

// What a stand-alone application names its languages, texts and preferences by.
struct ApplicationNames {
    const char* languageTable;
    // The window's language file, "loc/<name>.loc", read under "@VUZUzaz".
    const char* windowTexts;
    // The common preference store (file and application name) and the stand-alone store
    // it is first filled from.
    const char* commonPreferences;
    const char* commonApplication;
    const char* earlierPreferences;
    const char* earlierApplication;
    // The built-in texts under "@VUZUzaz".
    const BuiltInTextSet* windowTextSet;
};
extern const ApplicationNames kKeswickNames;

// The language, region and web language for the product setting "Language" (used as both
// the stored language and region); "en", "us", "en" for one the table lacks.
void ChooseLanguage(const wxString& stored, wxString* language, wxString* region,
                    wxString* webLanguage, const char* table = kKeswickLanguageTable);

// The product setting "Language" of group "Language" in `settingsFile` ("en" when the file
// or the key is missing or cannot be read).
wxString StoredLanguage(const wxString& settingsFile);

// Chooses the language from the product's settings file and loads the window's texts: the
// files "loc/<window texts>.loc" and "loc/CommonCtrl.loc" of the installation folder when present,
// then the built-in texts, which supply every key the files lack.
void InitLocalization(const wxString& installDir, const wxString& settingsFile,
                      const ApplicationNames& names = kKeswickNames);

// Opens the common preference store in `folder`; when it holds no entry at all, the
// entries of the stand-alone store there are copied into it with their types. The stand-
// alone store is not written back. The caller installs the result as the process-wide
// configuration and deletes it at exit, which writes it.
std::unique_ptr<wxFileConfig> OpenPreferences(const wxString& folder,
                                              const ApplicationNames& names = kKeswickNames);
// The same for a build's names: "<common preferences>.prefs", first filled from
// "<bundle identifier>.prefs".
std::unique_ptr<wxFileConfig> OpenPreferences(const wxString& folder,
                                              const KSW3BuildConstants& build);
