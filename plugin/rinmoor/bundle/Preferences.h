#pragma once

#include <wx/string.h>

class wxConfigBase;

// The process-wide preferences and localised texts of one About or Start call.

// The folder that holds the plug-in bundle (the host application's folder when
// the bundle is not found among the loaded ones).
wxString getInstallDir();
// Opens the common preferences shared with the brush filters, copies the
// earlier product preferences into them once when they are empty, and makes
// them the global configuration.
void initConfig();
void copyGroup(wxConfigBase* from, wxConfigBase* to, const wxString& path);
// Chooses the language from the product configuration and loads the texts:
// the installation's "/loc" files first, the built-in English texts after.
void initLocalization(const wxString& installDir);
void cleanLocalization();
void cleanConfig();

// The preference files below a preferences folder.
wxString CommonPreferencesPath(const wxString& folder);
wxString EarlierPreferencesPath(const wxString& folder);
