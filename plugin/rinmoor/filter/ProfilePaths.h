#pragma once

#include <wx/string.h>

// Where the product keeps its profile files: the user's data folder of
// "com.corvia.rinmoor2".
wxString getLastProfilePath();
wxString getDefaultProfilesPath();
