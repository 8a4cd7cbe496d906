#pragma once

#include <string>

#include <wx/string.h>

// The localised text of `key`; `fallback` where the table holds none, so that no bare key is
// ever shown.
wxString PaletteText(const std::string& key, const char* fallback);
