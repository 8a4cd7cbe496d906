#pragma once

#include <wx/string.h>

// The identifier that the Rinmoor 2 bundle declares (its Info.plist, written by the build) and
// by which the plug-in finds its own bundle among those the host loaded.
extern const char kRinmoorBundleIdentifier[];

// The installation folder: the folder that holds the loaded bundle of that identifier, or, when
// none is loaded, the folder of the host program.
wxString RinmoorInstallFolder();
