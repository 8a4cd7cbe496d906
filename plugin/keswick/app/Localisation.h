#pragma once

#include <memory>

#include <wx/fileconf.h>
#include <wx/string.h>

// The stand-alone application's languages: "stored language:stored region:language:region:
// web language" entries.
extern const char* const kKeswickLanguageTable;

// The language, region and web language for the product setting "Language" (used as both
// the stored language and region); "en", "us", "en" for one the table lacks.
void ChooseLanguage(const wxString& stored, wxString* language, wxString* region,
                    wxString* webLanguage);

// The product setting "Language" of group "Language" in `settingsFile` ("en" when the file
// or the key is missing or cannot be read).
wxString StoredLanguage(const wxString& settingsFile);

// Chooses the language from the product's settings file and loads the window's texts: the
// files "loc/VUZUzaz.loc" and "loc/CommonCtrl.loc" of the installation folder when present,
// then the built-in texts, which supply every key the files lack.
void InitLocalization(const wxString& installDir, const wxString& settingsFile);

// Opens the common preference store in `folder`; when it holds no entry at all, the
// entries of the stand-alone store there are copied into it with their types. The stand-
// alone store is not written back. The caller installs the result as the process-wide
// configuration and deletes it at exit, which writes it.
std::unique_ptr<wxFileConfig> OpenPreferences(const wxString& folder);
