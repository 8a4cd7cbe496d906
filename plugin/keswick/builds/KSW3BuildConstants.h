#pragma once

#include <wx/string.h>

// What tells the two sharpening applications apart where they share code: the program's
// identity and the parameter section its shared panels compose their names with. Each
// program names its own once at start (`UseKSW3Build`), before any of it is read.
struct KSW3BuildConstants {
    const char* bundleIdentifier;       // the application folders: data, configuration
    const char* commonPreferences;      // the preference file, with ".prefs"
    const char* commonApplication;      // the configuration's application name
    const char* standaloneApplication;  // the older configuration's application name
    const char* filterDisplayName;      // what the filter-name strip shows
    const char* section;                // "KSW_3_0.<section>.<name>"
    const char* sliderToolTip;          // a colour-range group's slider

    // "KSW_3_0.<section>", the filter the window edits.
    wxString FilterId() const { return wxString("KSW_3_0.") + section; }
};

extern const KSW3BuildConstants kOutputSharpeningBuild;

// The program's build: the output-sharpening application's unless another was named.
const KSW3BuildConstants& KSW3Build();
void UseKSW3Build(const KSW3BuildConstants& build);
